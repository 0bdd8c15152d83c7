#include "shell/ui_language.h"

#include "support/scripted_operator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Slovak whatever the system's locale; the command line beats the file, and
// a file or option naming no language it knows leaves the next source in charge.
TEST(UiLanguage, TheCommandLineBeatsTheFileAndSlovakIsTheDefault) {
    const struct {
        const char* file;  // nullptr: no language file
        QStringList args;
        UiLanguage expected;
    } cases[] = {
        {nullptr, {"zelvan"}, UiLanguage::Slovak},
        {"lang = en\r\n", {"zelvan"}, UiLanguage::English},
        {"lang=EN", {"zelvan"}, UiLanguage::English},
        {"  LANG =  sk \n", {"zelvan"}, UiLanguage::Slovak},
        {"lang = en\r\n", {"zelvan", "--lang", "sk"}, UiLanguage::Slovak},
        {nullptr, {"zelvan", "--lang=en", "den.rad"}, UiLanguage::English},
        {nullptr, {"zelvan", "--home", "/lab", "--lang", "en"}, UiLanguage::English},
        // "--home --lang": the folder is named "--lang".
        {nullptr, {"zelvan", "--home", "--lang", "en"}, UiLanguage::Slovak},
        {"lang = de\r\n", {"zelvan"}, UiLanguage::Slovak},
        {"", {"zelvan"}, UiLanguage::Slovak},
        {"\xff\xfe garbage", {"zelvan"}, UiLanguage::Slovak},
        {"lang = en\r\n", {"zelvan", "--lang", "xx"}, UiLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " / " + (c.file ? c.file : "(no file)"));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (c.file) writeFile(QDir(dir.path()).filePath("jazyk.cfg"), c.file);
        EXPECT_EQ(startLanguage(c.args, dir.path()), c.expected);
    }
}

TEST(UiLanguage, TheChoiceIsKeptInItsOwnFileAndSaidInBothLanguages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScriptedOperator op;
    ASSERT_TRUE(KeepLanguageChoice(op, dir.path(), UiLanguage::English));
    QFile f(QDir(dir.path()).filePath("jazyk.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("lang = en\r\n"));
    f.close();
    EXPECT_EQ(readLanguageFile(dir.path()), UiLanguage::English);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].title, "Jazyk / Language");
    EXPECT_EQ(op.messages[0].text,
              "Jazyk sa zmení pri ďalšom štarte programu.\r"
              "The language changes at the next start of the program.");
    EXPECT_EQ(op.messages[0].icon, Icon::Information);

    ASSERT_TRUE(KeepLanguageChoice(op, dir.path(), UiLanguage::Slovak));
    EXPECT_EQ(readLanguageFile(dir.path()), UiLanguage::Slovak);
    // Nothing else in the folder: the settings file is not touched.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"jazyk.cfg"});
}

// A folder the file cannot be written to: said as an error, never as the
// change that will come.
TEST(UiLanguage, AChoiceThatCannotBeKeptIsReportedAsAFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = QDir(dir.path()).filePath("no/such/folder");
    test::ScriptedOperator op;
    EXPECT_FALSE(KeepLanguageChoice(op, missing, UiLanguage::English));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(op.messages[0].text.startsWith("Voľbu jazyka sa nepodarilo uložiť: "))
        << op.messages[0].text.toStdString();
}

}  // namespace
}  // namespace rad
