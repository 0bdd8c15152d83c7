// A sample's label as data: what it carries of the sample and its customer,
// and the Code 128 bars zint makes of the ID (start and stop patterns, the
// width of every symbol character, the quiet zones), and the IDs zint refuses.

#include "samples/sample_label.h"

#include "core/date_text.h"

#include <gtest/gtest.h>

namespace rad::samples {
namespace {

// The bars as a row of modules: '1' dark, '0' light, quiet zones included.
std::string modulesOf(const Barcode& barcode) {
    std::string row(size_t(barcode.modules), '0');
    for (const BarcodeBar& bar : barcode.bars) {
        EXPECT_GE(bar.start, 0);
        EXPECT_LE(bar.start + bar.width, barcode.modules);
        for (int m = bar.start; m < bar.start + bar.width && m < barcode.modules; ++m) {
            EXPECT_EQ(row[size_t(m)], '0') << "bars overlap at module " << m;
            row[size_t(m)] = '1';
        }
    }
    return row;
}

// Code 128's start characters (code sets A, B and C) and its stop pattern.
const std::string kStartA = "11010000100";
const std::string kStartB = "11010010000";
const std::string kStartC = "11010011100";
const std::string kStop = "1100011101011";

TEST(SampleLabel, ContentComesFromTheSampleAndItsCustomer) {
    Sample sample;
    sample.id = QStringLiteral("K1-2026-0001");
    sample.customer = 7;
    sample.sampled = dates::naive(2026, 3, 5, 9, 40);
    sample.point = QStringLiteral("studňa");
    Customer customer;
    customer.id = 7;
    customer.name = QStringLiteral("Vodárne Žilina");
    const LabelContent label = labelContentFor(sample, customer);
    EXPECT_EQ(label.id, QStringLiteral("K1-2026-0001"));
    EXPECT_EQ(label.customer, QStringLiteral("Vodárne Žilina"));
    EXPECT_EQ(label.sampled, dates::naive(2026, 3, 5, 9, 40));
}

// One character in code set B: start B, the character, the check character, stop.
TEST(SampleLabel, OneCharacterIsStartDataCheckStopBetweenQuietZones) {
    const Result<Barcode> barcode = code128(QStringLiteral("A"));
    ASSERT_TRUE(barcode) << barcode.error().message.toStdString();
    const std::string quiet(size_t(kQuietZoneModules), '0');
    // "A" is value 33 (10100011000); the check is (104 + 33) mod 103 = 34 (10001011000).
    EXPECT_EQ(modulesOf(*barcode), quiet + kStartB + "10100011000" + "10001011000" + kStop + quiet);
}

struct IdCase {
    const char* id;
    int symbolCharacters;  // start, data, code switches and check: 11 modules each
};

class Code128Ids : public testing::TestWithParam<IdCase> {};

TEST_P(Code128Ids, StartStopQuietZonesAndSymbolWidths) {
    const IdCase c = GetParam();
    const Result<Barcode> barcode = code128(QString::fromUtf8(c.id));
    ASSERT_TRUE(barcode) << barcode.error().message.toStdString();
    const std::string row = modulesOf(*barcode);
    const int q = kQuietZoneModules;
    EXPECT_EQ(barcode->modules, 2 * q + 11 * c.symbolCharacters + 13);
    ASSERT_EQ(int(row.size()), barcode->modules);
    EXPECT_EQ(row.substr(0, size_t(q)), std::string(size_t(q), '0'));
    EXPECT_EQ(row.substr(row.size() - size_t(q)), std::string(size_t(q), '0'));
    const std::string start = row.substr(size_t(q), 11);
    EXPECT_TRUE(start == kStartA || start == kStartB || start == kStartC) << start;
    EXPECT_EQ(row.substr(row.size() - size_t(q) - 13, 13), kStop);
    // Every symbol character: 11 modules, three bars and three spaces, the
    // bars' modules an even count (Code 128's parity).
    for (int s = 0; s < c.symbolCharacters; ++s) {
        const std::string symbol = row.substr(size_t(q + 11 * s), 11);
        EXPECT_EQ(symbol.front(), '1') << "symbol " << s;
        EXPECT_EQ(symbol.back(), '0') << "symbol " << s;
        int bars = 0;
        for (size_t i = 0; i < symbol.size(); ++i)
            if (symbol[i] == '1' && (i == 0 || symbol[i - 1] == '0')) ++bars;
        EXPECT_EQ(bars, 3) << "symbol " << s << ": " << symbol;
        EXPECT_EQ(std::count(symbol.begin(), symbol.end(), '1') % 2, 0) << "symbol " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleLabel, Code128Ids,
    testing::Values(
        // Start C, 20, 26, code B, "-", code C, 00, 01, check.
        IdCase{"2026-0001", 9},
        // Start B, K, 1, -, code C, 20, 26, code B, -, code C, 00, 01, check.
        IdCase{"K1-2026-0001", 13},
        // Start B, RN-K12-, code C, 20, 26, code B, -, code C, 00, 01, 23, code B, /B, check.
        IdCase{"RN-K12-2026-000123/B", 21}));

TEST(SampleLabel, TextZintRefusesIsAnErrorWithItsReason) {
    for (const QString& id : {QString(), QStringLiteral("2026-Ω01"), QString(200, QChar('7'))}) {
        const Result<Barcode> barcode = code128(id);
        ASSERT_FALSE(barcode) << id.toStdString();
        EXPECT_TRUE(barcode.error().message.contains(QStringLiteral("Error")))
            << barcode.error().message.toStdString();
    }
}

}  // namespace
}  // namespace rad::samples
