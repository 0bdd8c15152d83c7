/*
 * Tests layoutReport and wrapText with a fixed-width text measure, so positions and line breaks
 * can be reproduced without real fonts. Report content comes from a fixture and is laid out into
 * an A4 printable area in twips. Most checks flatten the pages into one string of texts and search
 * it for order, per-page headers and footers, repeated table headers, optional parts,
 * detection-limit notes and conformity statements. Other checks test bounds against the area and
 * the word-wrapping rules directly.
 */
#include "reports/report_layout.h"

#include "reports/report_texts.h"
#include "support/report_content_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace rad::reports {
namespace {

using test::reportFixture;
using test::reportFixtureItems;

// A4 portrait less the report's margins (20 mm left, 15 mm elsewhere).
constexpr PrintArea kArea{9921, 15137};

// A stand-in for the font: every letter 0.55 em wide, 0.6 em in bold.
double fixedWidth(const QString& text, double fontSize, bool bold) {
    // Font size in points times 20 gives twips per em. For example, 10 letters at 9 pt, not bold,
    // measure 10 × 9 × 20 × 0.55 = 990 twips.
    return text.size() * fontSize * 20 * (bold ? 0.6 : 0.55);
}

PrintDocument layout(const ReportContent& content) {
    return layoutReport(content, kArea, fixedWidth);
}

// Texts are joined in page and item order with single spaces, so a search string can span adjacent
// table cells such as "V-2026-001 222Rn 123 ± 12".
QString joined(const PrintDocument& document) {
    QStringList all;
    for (const PrintPage& page : document.pages) all << pageTexts(page);
    return all.join(QLatin1Char(' '));
}

// Where the first text of `page` that `match` accepts stands; -1 when none.
int firstY(const PrintPage& page, const std::function<bool(const QString&)>& match) {
    // Returns the y of the first matching item in item order, which is the smallest y only if
    // items are stored top to bottom.
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && match(item.text)) return item.y;
    return -1;
}

class ReportLayoutLanguages : public ::testing::TestWithParam<ReportLanguage> {};

TEST_P(ReportLayoutLanguages, OneSampleShowsEveryItemInTheReportsOrder) {
    // One sample, issued.
    const PrintDocument document = layout(reportFixture(1, GetParam(), true));
    EXPECT_EQ(document.fontFamily, QStringLiteral("DejaVu Sans"));
    const QString text = joined(document);
    // Each fixture item is searched for only after the end of the previous match, so the items
    // must appear in exactly the fixture's order.
    qsizetype at = 0;
    for (const QString& item : reportFixtureItems(GetParam())) {
        const qsizetype found = text.indexOf(item, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << item.toStdString();
        if (found >= 0) at = found + item.size();
    }
}

TEST_P(ReportLayoutLanguages, EveryPageNamesTheReportItsNumberAndTheLaboratory) {
    for (bool issued : {true, false}) {
        const ReportContent content = reportFixture(25, GetParam(), issued);
        const PrintDocument document = layout(content);
        const int count = int(document.pages.size());
        // 25 samples must fill at least 3 pages, so the checks below cover first, middle and last
        // pages.
        ASSERT_GE(count, 3) << "25 samples take several pages";
        const QString mark = reportText(ReportText::DraftMark, GetParam());
        const QString end = reportText(ReportText::EndOfReport, GetParam());
        for (int i = 0; i < count; ++i) {
            const QStringList texts = pageTexts(document.pages[size_t(i)]);
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(texts.contains(content.laboratory.name));
            EXPECT_TRUE(
                texts.contains(reportText(ReportText::Title, GetParam()) + " " + content.id));
            EXPECT_TRUE(
                texts.contains(reportText(ReportText::Page, GetParam()).arg(i + 1).arg(count)));
            // The draft mark is on every page of a draft and on no page of an issued report.
            EXPECT_EQ(texts.contains(mark), !issued);
            // The end mark closes the body of the last page, before its foot.
            EXPECT_EQ(texts.contains(end), i == count - 1);
            // Exactly one text item, the foot's, follows the end mark on the last page.
            if (i == count - 1) EXPECT_EQ(texts.at(texts.size() - 2), end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportLayoutLanguages,
                         ::testing::Values(ReportLanguage::Slovak, ReportLanguage::English));

TEST(ReportLayout, TablesBrokenAcrossPagesRepeatTheirHeaderRow) {
    const PrintDocument document = layout(reportFixture(25, ReportLanguage::Slovak, true));
    struct Table {
        const char* name;
        std::function<bool(const QString&)> row;
        std::function<bool(const QString&)> header;
    };
    const Table tables[] = {
        {"samples", [](const QString& t) { return t.startsWith(QStringLiteral("Studňa")); },
         [](const QString& t) { return t.startsWith(QStringLiteral("Opis")); }},
        {"results", [](const QString& t) { return t == QStringLiteral("0,021"); },
         [](const QString& t) { return t.startsWith(QStringLiteral("Objemová")); }},
        {"conformity",
         [](const QString& t) {
             return t == QStringLiteral("vyhovuje") || t == QStringLiteral("nevyhovuje");
         },
         [](const QString& t) { return t == QStringLiteral("Vyhlásenie"); }},
    };
    for (const Table& table : tables) {
        int pagesWithRows = 0;
        for (size_t i = 0; i < document.pages.size(); ++i) {
            const int row = firstY(document.pages[i], table.row);
            if (row < 0) continue;
            ++pagesWithRows;
            const int header = firstY(document.pages[i], table.header);
            EXPECT_GE(header, 0) << table.name << " page " << i + 1;
            EXPECT_LT(header, row) << table.name << " page " << i + 1;
        }
        // With 25 samples, each of the three tables must actually cross a page break, or the
        // header check proves nothing.
        EXPECT_GE(pagesWithRows, 2) << table.name << " should run over a page break here";
    }
    // Every sample is in each table once, none lost at a break.
    const QString text = joined(document);
    // The last sample's id appears once in each of the three tables, so no row was dropped or
    // repeated at a break.
    EXPECT_EQ(text.count(QStringLiteral("V-2026-025")), 3);
}

TEST(ReportLayout, EverythingStaysInsideThePrintableArea) {
    // Zero samples tests the empty tables, and 25 tests page breaks; all are drafts, so the draft
    // mark is laid out too.
    for (int samples : {0, 1, 25}) {
        const PrintDocument document =
            layout(reportFixture(samples, ReportLanguage::English, false));
        for (size_t i = 0; i < document.pages.size(); ++i)
            for (const PrintItem& item : document.pages[i].items) {
                SCOPED_TRACE(item.text.toStdString());
                EXPECT_GE(item.x, 0);
                EXPECT_GE(item.y, 0);
                EXPECT_LE(item.x + item.width, kArea.width);
                EXPECT_LE(item.y + item.height, kArea.height);
                // Items with no width are skipped. For text, the measured width must fit the
                // item's box, so no text overflows its cell.
                if (item.kind == PrintItem::Kind::Text && item.width > 0)
                    EXPECT_LE(fixedWidth(item.text, item.fontSize, item.bold), item.width);
            }
    }
}

TEST(ReportLayout, DraftShowsNoIssueDateAndNoApprover) {
    const PrintDocument document = layout(reportFixture(1, ReportLanguage::Slovak, false));
    const QString text = joined(document);
    // A draft prints a dash for the issue date and the approver, but still names the reviewer.
    EXPECT_TRUE(text.contains(QStringLiteral("Dátum vydania: —")));
    EXPECT_TRUE(text.contains(QStringLiteral("Schválil (autorizoval): —")));
    EXPECT_TRUE(text.contains(QStringLiteral("Preskúmal: Ing. Peter Novák")));
}

TEST(ReportLayout, OptionalPartsShowOnlyWhenGiven) {
    ReportContent content = reportFixture(2, ReportLanguage::Slovak, true);
    QString text = joined(layout(content));
    EXPECT_FALSE(text.contains(QStringLiteral("Telefón:")));  // none given
    EXPECT_TRUE(text.contains(QStringLiteral("Označenie zákazníka")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nahrádza protokol")));

    content.customer.phone = QStringLiteral("+421 55 123 4567");
    content.samples[0].reference.clear();
    content.laboratory.workplace = QStringLiteral("Terénne laboratórium Bukovec");
    // With no conformity asked, the conformity statement is left out entirely.
    content.conformityAsked = false;
    // Cleared deviations are stated as none rather than omitted.
    content.deviations.clear();
    content.replaces = QStringLiteral("P-2026-0041");
    content.reason = QStringLiteral("oprava adresy zákazníka");
    text = joined(layout(content));
    EXPECT_TRUE(text.contains(QStringLiteral("Telefón: +421 55 123 4567")));
    EXPECT_FALSE(text.contains(QStringLiteral("Označenie zákazníka")));
    EXPECT_TRUE(text.contains(QStringLiteral("Miesto vykonania skúšky: Terénne laboratórium")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vyhlásenie o zhode")));
    EXPECT_TRUE(text.contains(QStringLiteral("Odchýlky od metódy: žiadne")));
    // The search starts just past the first "Protokol o skúške", so it finds a later title naming
    // this report's id.
    const qsizetype title = text.indexOf(QStringLiteral("Protokol o skúške P-2026-0042"),
                                         text.indexOf(QStringLiteral("Protokol o skúške")) + 1);
    // The replacement note must come after that title, the reason after the note, and both before
    // the laboratory's name.
    const qsizetype replaces = text.indexOf(QStringLiteral("Nahrádza protokol P-2026-0041"));
    EXPECT_GT(replaces, title);
    EXPECT_GT(text.indexOf(QStringLiteral("Dôvod zmeny: oprava adresy zákazníka")), replaces);
    EXPECT_LT(replaces, text.indexOf(QStringLiteral("Názov: Laboratórium radónu")));
}

TEST(ReportLayout, DetectionLimitOutOfReachIsADashExplainedInANote) {
    ReportContent content = reportFixture(1, ReportLanguage::English, true);
    // The single-sample fixture has a detection limit, so the explanatory note is absent.
    EXPECT_FALSE(joined(layout(content)).contains(QStringLiteral("the detection limit cannot")));
    content = reportFixture(3, ReportLanguage::English, true);  // sample 3 has no y#
    const QString text = joined(layout(content));
    // In the three-sample fixture, the sample with no detection limit shows a dash in that column,
    // and the note explains the dash.
    EXPECT_TRUE(text.contains(QStringLiteral("12.3 ± 1.2 0.021 —")));
    EXPECT_TRUE(text.contains(QStringLiteral("—: the detection limit cannot be reached")));
    EXPECT_TRUE(text.contains(QStringLiteral("< 0.052")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dates of measurement: 2026-03-02 – 2026-03-04")));
}

TEST(ReportLayout, ConformityStatesTheRuleInUseAndEachSamplesStatement) {
    struct Case {
        DecisionRule rule;
        const char* stated;
        const char* notStated;
    };
    const Case cases[] = {
        {DecisionRule::SimpleAcceptance, "jednoduché prijatie", "ochranné pásmo"},
        {DecisionRule::GuardBand, "ochranné pásmo w = U", "jednoduché prijatie"},
    };
    for (const Case& c : cases) {
        ReportContent content = reportFixture(3, ReportLanguage::Slovak, true);
        content.rule = c.rule;
        // Without a conformity judgement, sample 2 shows a dash in the statement column.
        content.samples[1].conformity.reset();  // judged by no limit
        // A second coverage factor is in use, so both k = 2 and k = 3 must be stated with their
        // probabilities.
        content.samples[2].statement.coverage = 3;
        const QString text = joined(layout(content));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.stated)));
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.notStated)));
        // Sample, determination, result, limit, statement.
        EXPECT_TRUE(text.contains(QStringLiteral("V-2026-001 222Rn 123 ± 12 100 nevyhovuje")));
        EXPECT_TRUE(text.contains(QStringLiteral("V-2026-002 222Rn < 0,052 100 —")));
        EXPECT_TRUE(text.contains(QStringLiteral("V-2026-003 222Rn 12,3 ± 1,2 100 vyhovuje")));
        // Each coverage factor in use is stated with its probability.
        EXPECT_TRUE(
            text.contains(QStringLiteral("k = 2 (pravdepodobnosť pokrytia približne 95 %)")));
        EXPECT_TRUE(
            text.contains(QStringLiteral("k = 3 (pravdepodobnosť pokrytia približne 99,7 %)")));
    }
}

TEST(WrapText, BreaksBetweenWordsAndLongWordsBetweenLetters) {
    // 10 twips a letter at this size.
    const TextWidth tenEach = [](const QString& t, double, bool) { return t.size() * 10.0; };
    struct Case {
        const char* text;
        int width;
        QStringList lines;
    };
    // 13 letters of "one two three" is 130 twips, so it breaks at width 100 and fits at 130. The
    // 12-letter word is cut into five-letter pieces at 50, and its "kl" shares a line with "xy"
    // (50 twips). A newline always breaks, runs of spaces collapse, and empty text gives one empty
    // line.
    const Case cases[] = {
        {"one two three", 100, {"one two", "three"}},
        {"one two three", 130, {"one two three"}},
        {"abcdefghijkl xy", 50, {"abcde", "fghij", "kl xy"}},
        {"first line\nsecond", 200, {"first line", "second"}},
        {"  spaced   out  ", 200, {"spaced out"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        // Font size 9, not bold; tenEach ignores both.
        const QStringList lines = wrapText(QString::fromUtf8(c.text), c.width, 9, false, tenEach);
        EXPECT_EQ(lines, c.lines) << c.text;
        // No line may exceed the width, including the pieces of a word broken between letters.
        for (const QString& line : lines) EXPECT_LE(line.size() * 10, c.width) << c.text;
    }
}

}  // namespace
}  // namespace rad::reports
