/*
 * Tests paths::build, which joins a folder, a name and an extension into a path, or refuses the
 * name with a message for the operator. Names that stay inside their folder are kept exactly as
 * typed, trailing blanks and leading dots included. Names that could leave the folder or upset the
 * file system are refused. paths::findProblem gives the kind of refusal, and refusedMessageFor
 * words it. The length limit counts the UTF-8 bytes of the name and extension together.
 */
#include "core/path_builder.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(PathBuilder, AcceptsPlainNamesAsTheyAre) {
    for (const QString& name :
         {QStringLiteral("K1        "), QStringLiteral("A.1"), QStringLiteral("Č-2 vzorka"),
          QStringLiteral("..a"), QStringLiteral("NONAME")}) {
        // The result is folder + "/" + name + extension. "..a" is accepted because only "." and
        // ".." on their own name a folder.
        const auto p = paths::build("/lab/UCI", name, ".UCI");
        ASSERT_TRUE(p) << name.toStdString();
        EXPECT_EQ(*p, "/lab/UCI/" + name + ".UCI");
    }
}

TEST(PathBuilder, RefusesNamesThatCouldLeaveTheirFolder) {
    for (const QString& name :
         {QStringLiteral("../komory"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
          QStringLiteral(".."), QStringLiteral("."), QStringLiteral(""),
          QStringLiteral("tab\there"), QStringLiteral("nl\n"), QString(QChar(0x7F)),
          QStringLiteral("/etc/passwd")}) {
        const auto p = paths::build("/lab/UCI", name, ".UCI");
        ASSERT_FALSE(p) << name.toStdString();
        // The message quotes shownName(name) rather than the raw name, so a name holding a control
        // character is quoted in a printable form.
        EXPECT_TRUE(p.error().message.contains(paths::shownName(name)))
            << p.error().message.toStdString();
    }
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// What the operator reads for each kind of refused name.
TEST(PathBuilder, SaysWhyANameIsRefused) {
    // Each case gives the exact message, which shows how a name is quoted: control characters
    // become "?", and a name of 300 characters is cut to its first 40 followed by "…".
    const struct {
        QString name;
        QString extension;
        paths::NameProblem problem;
        QString text;
    } cases[] = {
        {"", "", paths::NameProblem::Empty, "Názov súboru je prázdny. Nič nebolo zapísané."},
        {"../x", ".rad", paths::NameProblem::Separator,
         "Názov \"../x\" nemožno použiť ako názov súboru: obsahuje znak / alebo \\. Nič nebolo "
         "zapísané."},
        {"..", "", paths::NameProblem::FolderName,
         "Názov \"..\" nemožno použiť ako názov súboru: \".\" a \"..\" označujú priečinky. Nič "
         "nebolo zapísané."},
        {QStringLiteral("a\nb\x1b"), "", paths::NameProblem::ControlCharacter,
         "Názov \"a?b?\" nemožno použiť ako názov súboru: obsahuje riadiaci znak (zobrazený ako "
         "?). Nič nebolo zapísané."},
        {QString(300, u'x'), "", paths::NameProblem::TooLong,
         "Názov \"" + QString(40, u'x') +
             "…\" nemožno použiť ako názov súboru: je príliš dlhý (názov súboru aj s príponou "
             "smie mať najviac 255 bajtov). Nič nebolo zapísané."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // findProblem and build must agree on the kind of problem, so the message that build
        // returns is the one for that kind.
        EXPECT_EQ(paths::findProblem(c.name, c.extension), c.problem);
        const auto p = paths::build("/lab/DATA", c.name, c.extension);
        ASSERT_FALSE(p);
        EXPECT_EQ(p.error().message, c.text);
    }
}

// A prompt's name is shaped before it is checked; the operator reads the name
// as typed.
TEST(PathBuilder, TellsAShapedNamesProblemWithTheTypedName) {
    // The first argument is the shaped name that is checked and the second is the name as typed.
    // The slashes found in "__/__/x.RAD" produce a separator message that quotes "../../x".
    EXPECT_EQ(paths::refusedMessageFor("__/__/x.RAD", "../../x"),
              "Názov \"../../x\" nemožno použiť ako názov súboru: obsahuje znak / alebo \\. Nič "
              "nebolo zapísané.");
    // 252 characters plus ".RAD" make 256 bytes, one more than the limit, so this is the too-long
    // message.
    EXPECT_TRUE(paths::refusedMessageFor(QString(252, u'x') + ".RAD", QString(252, u'x'))
                    .contains("je príliš dlhý"));
}

// The limit is the file system's: 255 bytes of the whole file name, where a
// letter with a diacritic takes two.
TEST(PathBuilder, MeasuresTheLengthWithTheExtensionInBytes) {
    // 251 + 4 = 255 bytes is the largest name accepted, and 252 + 4 = 256 is refused.
    EXPECT_TRUE(paths::build("/lab/DATA", QString(251, u'x'), ".RAD"));
    EXPECT_FALSE(paths::build("/lab/DATA", QString(252, u'x'), ".RAD"));
    // "č" takes two bytes in UTF-8: 127 × 2 + 1 = 255 passes, while 128 × 2 = 256 fails even
    // though it is only 128 characters.
    EXPECT_TRUE(paths::build("/lab/DATA", QString(127, u'č') + "x", ""));
    EXPECT_FALSE(paths::build("/lab/DATA", QString(128, u'č'), ""));
}

}  // namespace
}  // namespace rad
