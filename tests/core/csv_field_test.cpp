// CSV fields for a spreadsheet: quoting, and texts that a spreadsheet would
// run as a formula written so that it shows them as text.

#include "core/csv_field.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(CsvField, FormulaLikeTextsAreShownAsTextAndNumbersStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // What a spreadsheet would run.
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"=A1;B1", "\"'=A1;B1\""},
        {"-", "'-"},
        {"- 5", "'- 5"},
        {"-5 kBq", "'-5 kBq"},
        // Numbers keep their sign.
        {"-5", "-5"},
        {"-2,7780E-01", "-2,7780E-01"},
        {"-2.7780E-01", "-2.7780E-01"},
        {"+12", "+12"},
        {"-,5", "-,5"},
        // Texts that begin otherwise stay as they are.
        {"Voda", "Voda"},
        {" =1+1", " =1+1"},
        {"a=b", "a=b"},
        {" < NDA", " < NDA"},
        {"0,97759 / 3,00", "0,97759 / 3,00"},
        {"a;b", "\"a;b\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv::textField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(CsvField, QuotedFieldsDoubleTheirQuotes) {
    EXPECT_EQ(csv::quoted(QStringLiteral("=1")), QStringLiteral("=1"));
    EXPECT_EQ(csv::quoted(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(csv::quoted(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
}

}  // namespace
}  // namespace rad
