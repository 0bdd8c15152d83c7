/*
 * Tests the code page 1250 conversion. encode turns text into one byte per character, and a
 * character the page lacks becomes '?'. decode maps bytes back to text, and an undefined byte
 * becomes U+FFFD. fixed and fit cut or pad text to a width counted in encoded bytes. The
 * whole-page test checks all 256 bytes against the system's iconv and skips when iconv offers no
 * CP1250.
 */
#include "core/cp1250.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace rad::cp1250 {
namespace {

using rad::test::bytes;

const QString kLetters = QStringLiteral("ľščťžýáíéúäôňďĽŠČŤŽÝÁÍÉÚÄÔŇĎěřůĚŘŮ€");
const QByteArray kLetterBytes =
    bytes({0xBE, 0x9A, 0xE8, 0x9D, 0x9E, 0xFD, 0xE1, 0xED, 0xE9, 0xFA, 0xE4, 0xF4,
           0xF2, 0xEF, 0xBC, 0x8A, 0xC8, 0x8D, 0x8E, 0xDD, 0xC1, 0xCD, 0xC9, 0xDA,
           0xC4, 0xD4, 0xD2, 0xCF, 0xEC, 0xF8, 0xF9, 0xCC, 0xD8, 0xD9, 0x80});

TEST(Cp1250, SlovakAndCzechLettersRoundTrip) {
    EXPECT_EQ(encode(kLetters), kLetterBytes);
    EXPECT_EQ(decode(kLetterBytes), kLetters);
    EXPECT_EQ(encode(QStringLiteral("Komora 7/a")), QByteArray("Komora 7/a"));
}

TEST(Cp1250, UnmappableCharacterBecomesOneQuestionMark) {
    // "→" and "中" are one UTF-16 unit each, the emoji two (a surrogate pair).
    EXPECT_EQ(encode(QStringLiteral("a→b中c😀d")), QByteArray("a?b?c?d"));
    // A high surrogate with no partner still gives a single '?', and the 'x' after it survives
    // rather than being taken as the pair's second half.
    EXPECT_EQ(encode(QString(QChar(0xD800)) + u'x'), QByteArray("?x"));  // a lone surrogate
    EXPECT_EQ(encode(QString(QChar(0xFFFD))), QByteArray("?"));
    EXPECT_EQ(encode(QString(QChar(0x0081))), QByteArray("?"));  // a control the page lacks
}

TEST(Cp1250, UndefinedBytesDecodeToTheReplacementCharacter) {
    const QString decoded = decode(bytes({0x81, 0x83, 0x88, 0x90, 0x98}));
    EXPECT_EQ(decoded, QString(5, QChar(0xFFFD)));
}

// Every byte of the page against the system's converter.
TEST(Cp1250, WholePageAgreesWithIconv) {
    // Output is UTF-16LE, so each converted byte can be read as one char16_t from out[0].
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == iconv_t(-1)) GTEST_SKIP() << "iconv has no CP1250";
    for (int b = 0; b < 256; ++b) {
        char in[1] = {char(b)};
        char16_t out[2] = {};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // iconv returns size_t(-1) for a byte it cannot convert; such a byte is expected to decode
        // to U+FFFD.
        const bool known = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
        // Calling iconv with null buffers resets its shift state, so a failed byte cannot affect
        // the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const char16_t expected = known ? out[0] : char16_t(0xFFFD);
        SCOPED_TRACE(b);
        EXPECT_EQ(decode(QByteArray(1, char(b))), QString(QChar(expected)));
        // Only known bytes are checked for the way back, because U+FFFD has no byte on the page.
        if (known) {
            EXPECT_EQ(encode(QString(QChar(expected))), QByteArray(1, char(b)));
        }
    }
    iconv_close(cd);
}

TEST(Cp1250, FixedCutsOrPadsToTheWidthInBytes) {
    EXPECT_EQ(fixed(QStringLiteral("K1"), 5), QByteArray("K1   "));
    EXPECT_EQ(fixed(QStringLiteral("Komora č. 12345"), 10),
              bytes({'K', 'o', 'm', 'o', 'r', 'a', ' ', 0xE8, '.', ' '}));
    // The emoji is two UTF-16 units but encodes to one '?', giving "ab?cd", which is then cut to
    // four bytes.
    EXPECT_EQ(fixed(QStringLiteral("ab😀cd"), 4), QByteArray("ab?c"));
    EXPECT_EQ(fixed(QString(), 3), QByteArray("   "));
    EXPECT_EQ(fixed(QStringLiteral("abc"), 0), QByteArray());
    // A width of zero or below gives an empty array, with no padding.
    EXPECT_EQ(fixed(QStringLiteral("abc"), -2), QByteArray());
}

TEST(Cp1250, FitGivesTheInMemoryFixedText) {
    EXPECT_EQ(fit(QStringLiteral("Ťažká"), 7), QStringLiteral("Ťažká  "));
    // fit returns the text as it would read after encoding: the arrow comes back as '?' and the
    // text is cut to 6.
    EXPECT_EQ(fit(QStringLiteral("Ťažká→"), 6), QStringLiteral("Ťažká?"));
    EXPECT_EQ(fit(QStringLiteral("0123456789AB"), 10), QStringLiteral("0123456789"));
}

}  // namespace
}  // namespace rad::cp1250
