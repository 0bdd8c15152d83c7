/*
 * Checks radtool's JSON writer in three ways. It checks the text json::single gives for floats,
 * the escaping done by json::quoted, and that json::toText of a JsonValue tree parses back through
 * QJsonDocument to the same values. Members must also keep the order they were added in.
 */
#include "radtool/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace rad {
namespace {

// Nine significant digits are enough to bring any float back exactly, so 0.1f shows its stored
// value 0.100000001; whole values drop the point, and NaN and the infinities become quoted
// strings.
TEST(DumpJsonWriter, SinglesPrintWithNineSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.100000001"},
        {2.5f, "2.5"},
        {1250.0f, "1250"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e20f, "1.00000002e+20"},
        {1.17549435e-38f, "1.17549435e-38"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {inf, "\"Infinity\""},
        {-inf, "\"-Infinity\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::single(c.value), QByteArray(c.text)) << c.text;
    }
}

TEST(DumpJsonWriter, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(json::quoted(QStringLiteral("a\"b\\c")), QByteArray(R"("a\"b\\c")"));
    EXPECT_EQ(json::quoted(QString::fromUtf16(u"\t\n\x01\x1f /")),
              QByteArray(R"("\u0009\u000a\u0001\u001f /")"));
    EXPECT_EQ(json::quoted(QStringLiteral("ČSN \uFFFD")),
              QStringLiteral("\"ČSN \uFFFD\"").toUtf8());
}

TEST(DumpJsonWriter, TextReadsBackAsTheSameValuesInTheSameOrder) {
    // The name holds a quote and a newline, so quoted escaping is also tested inside a nested
    // object.
    JsonValue inner = JsonValue::object({{QStringLiteral("Name"), JsonValue::string("K\"1\n")}});
    const JsonValue value = JsonValue::object({
        {QStringLiteral("z"), JsonValue::integer(-32768)},
        {QStringLiteral("a"), JsonValue::array({JsonValue::single(0.1f), JsonValue()})},
        {QStringLiteral("m"), JsonValue::array({inner, inner})},
        {QStringLiteral("e"), JsonValue::array()},
        {QStringLiteral("o"), JsonValue::object()},
        {QStringLiteral("b"), JsonValue::boolean(true)},
    });
    const QByteArray text = json::toText(value);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    const QJsonObject o = doc.object();
    EXPECT_EQ(o[u"z"].toInt(), -32768);
    // The parsed double is narrowed back to float and matches 0.1f exactly, which the nine-digit
    // text allows.
    EXPECT_EQ(float(o[u"a"][0].toDouble()), 0.1f);
    EXPECT_TRUE(o[u"a"][1].isNull());
    EXPECT_EQ(o[u"m"][1][u"Name"].toString(), QStringLiteral("K\"1\n"));
    EXPECT_EQ(o[u"e"].toArray().size(), 0);
    EXPECT_TRUE(o[u"o"].isObject());
    EXPECT_TRUE(o[u"b"].toBool());
    // Members keep the order they were added in, not an alphabetical one.
    EXPECT_LT(text.indexOf("\"z\""), text.indexOf("\"a\""));
    EXPECT_LT(text.indexOf("\"a\""), text.indexOf("\"m\""));
}

}  // namespace
}  // namespace rad
