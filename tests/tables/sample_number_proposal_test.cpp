#include "tables/sample_number_proposal.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(SampleNumberProposal, CountsUpNumbersAndTrailingDigits) {
    const struct {
        const char* previous;
        QChar separator;
        const char* next;
    } cases[] = {
        {"15", u',', "16"},      {"015", u',', "16"},  // as a number: leading zeros are lost
        {" 7 ", u',', "8"},      {"-3", u',', "-2"},
        {"1,5", u',', "2,5"},  // the regional separator makes a number
        {"1.5", u',', "1.6"},  // another one does not
        {"1.5", u'.', "2.5"},    {"B-7", u',', "B-8"},
        {"A09", u',', "A10"},    {"A9", u',', "A10"},  // the trailing number carries
        {"X-99", u',', "X-100"}, {"2024/15", u',', "2024/16"},
        {"ABC", u',', "ABC"},  // nothing to count
        {"", u',', ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextSampleNumber(QString::fromUtf8(c.previous), c.separator), c.next)
            << c.previous;
    }
}

}  // namespace
}  // namespace rad
