/*
 * Tests the service-password store: PBKDF2-SHA256 key derivation, the built-in default hashes,
 * salted hashing with verification, and a text file with one line per password holding its number,
 * scheme, iteration count, hex salt and hex hash. Reading the file tolerates damage: each bad or
 * repeated line is recorded in problems, and its password falls back to the default. storePassword
 * rewrites the file, keeping the other valid line as it stands. TestContext supplies a fresh
 * program folder for each test.
 */
#include "core/password_store.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::writeFile;

// The derived keys are compared as hex. A 64-byte output needs two SHA-256 blocks, so the block
// chaining is checked as well.
TEST(Pbkdf2Sha256, GivesThePublishedTestVectors) {
    // RFC 7914, section 11: two blocks of output, one and 80000 iterations.
    EXPECT_EQ(pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
              "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

// Verification is exact and case-sensitive. Each default hash accepts only its own password, and
// an empty text is refused.
TEST(DefaultPasswords, VerifyTheDocumentedPasswordsAndNothingElse) {
    struct Case {
        ServicePassword which;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {ServicePassword::First, "BOXEL", true},   {ServicePassword::First, "boxel", false},
        {ServicePassword::First, "BOXE", false},   {ServicePassword::First, "vindo", false},
        {ServicePassword::Second, "vindo", true},  {ServicePassword::Second, "VINDO", false},
        {ServicePassword::Second, "BOXEL", false}, {ServicePassword::Second, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verifyPassword(defaultPasswordHash(c.which), QString::fromUtf8(c.typed)),
                  c.accepted)
            << int(c.which) << " " << c.typed;
    }
}

// Each hash call draws a fresh 16-byte salt, so equal passwords store different hashes. The typed
// text is blank-filled to five characters before comparing, so "abc  " matches "abc" but "abcd"
// does not.
TEST(HashPassword, SaltsEveryHashAnewAndComparesTheFittedPassword) {
    const PasswordHash a = hashPassword(QStringLiteral("abc"));
    const PasswordHash b = hashPassword(QStringLiteral("abc"));
    EXPECT_EQ(a.salt.size(), 16);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(verifyPassword(a, QStringLiteral("abc")));
    // The dialogs keep 5 characters, blank-filled.
    EXPECT_TRUE(verifyPassword(a, QStringLiteral("abc  ")));
    EXPECT_FALSE(verifyPassword(a, QStringLiteral("abcd")));
}

// path() names the password file inside the fixture's program folder, the same folder that
// isServicePassword is given, so both read one file.
class PasswordFileTest : public ::testing::Test {
protected:
    QString path() const { return t.path(passwordFileName()); }
    test::TestContext t;
};

// A missing file is not a problem: both passwords keep their defaults.
TEST_F(PasswordFileTest, MissingFileKeepsTheDefaultsWithoutAProblem) {
    const PasswordFile f = readPasswordFile(path());
    EXPECT_TRUE(f.problems.isEmpty());
    EXPECT_TRUE(isServicePassword(t.ctx.programFolder, ServicePassword::First, "BOXEL"));
    EXPECT_TRUE(isServicePassword(t.ctx.programFolder, ServicePassword::Second, "vindo"));
}

// Each line starts with its number, the scheme and 10000 iterations. Lines come out in number
// order even though the second password was stored first, and the untouched line stays byte for
// byte the same. The plain password never appears in the file, and non-ASCII passwords are
// accepted.
TEST_F(PasswordFileTest, StoringOnePasswordKeepsTheOtherLine) {
    ASSERT_TRUE(storePassword(path(), ServicePassword::Second, QStringLiteral("kľúč")));
    const QByteArray secondLine = readFile(path());
    ASSERT_TRUE(storePassword(path(), ServicePassword::First, QStringLiteral("Ab1")));

    const QByteArray text = readFile(path());
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3) << text.toStdString();  // two lines and the end
    EXPECT_TRUE(lines.at(0).startsWith("1 pbkdf2-sha256 10000 "));
    EXPECT_TRUE(lines.at(1).startsWith("2 pbkdf2-sha256 10000 "));
    EXPECT_EQ(lines.at(1) + '\n', secondLine);
    EXPECT_FALSE(text.contains("Ab1"));

    const QString home = t.ctx.programFolder;
    EXPECT_TRUE(isServicePassword(home, ServicePassword::First, QStringLiteral("Ab1")));
    EXPECT_FALSE(isServicePassword(home, ServicePassword::First, QStringLiteral("BOXEL")));
    EXPECT_TRUE(isServicePassword(home, ServicePassword::Second, QStringLiteral("kľúč")));
    EXPECT_FALSE(isServicePassword(home, ServicePassword::Second, QStringLiteral("vindo")));
}

// An empty password, or one longer than the five characters the dialogs keep, is refused without
// creating the file.
TEST_F(PasswordFileTest, RefusesAnEmptyOrUntypeablePassword) {
    EXPECT_FALSE(storePassword(path(), ServicePassword::First, QString()));
    EXPECT_FALSE(storePassword(path(), ServicePassword::First, QStringLiteral("ABCDEF")));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(PasswordFileTest, DamagedLinesFallBackToTheDefaultAndAreReported) {
    const QByteArray good = passwordLine(ServicePassword::Second, hashPassword("nove"));
    const QByteArray sound1 = passwordLine(ServicePassword::First, hashPassword("zzz"));
    struct Case {
        const char* name;
        QByteArray line;
    };
    const Case damaged[] = {
        {"too few fields", "1 pbkdf2-sha256 10000 00ff"},
        {"unknown scheme", "1 md5 10000 00ff " + QByteArray(64, 'a')},
        {"unknown password", "3 pbkdf2-sha256 10000 00ff " + QByteArray(64, 'a')},
        {"bad iterations", "1 pbkdf2-sha256 -5 00ff " + QByteArray(64, 'a')},
        {"endless iterations", "1 pbkdf2-sha256 999999999 00ff " + QByteArray(64, 'a')},
        {"odd salt", "1 pbkdf2-sha256 10000 0ff " + QByteArray(64, 'a')},
        {"short hash", "1 pbkdf2-sha256 10000 00ff " + QByteArray(62, 'a')},
        {"not hex", "1 pbkdf2-sha256 10000 00fg " + QByteArray(64, 'a')},
        {"cut", sound1.left(sound1.size() - 3)},
    };
    for (const Case& c : damaged) {
        writeFile(path(), c.line + "\r\n" + good + "\r\n");
        const PasswordFile f = readPasswordFile(path());
        EXPECT_EQ(f.problems.size(), 1) << c.name;
        EXPECT_TRUE(f.problems.value(0).contains(QStringLiteral("line 1"))) << c.name;
        EXPECT_TRUE(verifyPassword(f.hashFor(ServicePassword::First), "BOXEL")) << c.name;
        EXPECT_TRUE(verifyPassword(f.hashFor(ServicePassword::Second), "nove")) << c.name;
    }
}

// A second line for the same password is reported once and ignored; the first line's hash stays in
// force.
TEST_F(PasswordFileTest, ARepeatedLineIsPassedOverAndTheFirstOneCounts) {
    writeFile(path(), passwordLine(ServicePassword::First, hashPassword("one")) + "\n" +
                          passwordLine(ServicePassword::First, hashPassword("two")) + "\n");
    const PasswordFile f = readPasswordFile(path());
    EXPECT_EQ(f.problems.size(), 1);
    EXPECT_TRUE(verifyPassword(f.hashFor(ServicePassword::First), "one"));
}

// Rewriting drops the damaged line for password 2. After that, reading reports no problem,
// stored[2] is empty, and the default applies.
TEST_F(PasswordFileTest, StoringDropsADamagedOtherLine) {
    writeFile(path(), "2 garbage\r\n");
    ASSERT_TRUE(storePassword(path(), ServicePassword::First, QStringLiteral("Ab1")));
    const PasswordFile f = readPasswordFile(path());
    EXPECT_TRUE(f.problems.isEmpty());
    EXPECT_FALSE(f.stored[2].has_value());
    EXPECT_TRUE(verifyPassword(f.hashFor(ServicePassword::Second), "vindo"));
}

}  // namespace
}  // namespace rad
