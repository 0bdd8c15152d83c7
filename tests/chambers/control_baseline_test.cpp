/*
 * Tests the control baselines kept in kontrola.cfg and the chamber helpers that chart a record
 * against them. Each text line names a chamber and a kind and gives the 1-based inclusive range of
 * record entries that forms the baseline. Parsing reports each bad line as a problem and drops it.
 * set and remove edit the list by trimmed name and kind, and writing produces CRLF-ended lines.
 */
#include "chambers/control_baseline.h"
#include "chambers/chamber_control.h"

#include "chambers/record_files.h"
#include "support/byte_fields.h"
#include "support/test_context.h"

#include <QDir>

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

namespace rad {
namespace {

using control::Baseline;
using control::Kind;

TEST(ControlBaseline, ReadsLinesWithEitherLineEnd) {
    for (const char* eol : {"\n", "\r\n"}) {
        // The doubled line end leaves an empty line, which is skipped without a problem being
        // reported.
        const QByteArray text = QByteArray("K1;efficiency;1;10") + eol + eol +
                                "K1;background;3;12" + eol + "A;B;efficiency;2;6" + eol;
        const control::Baselines b = control::parseBaselines(text);
        EXPECT_TRUE(b.problems.isEmpty()) << b.problems.join(" ").toStdString();
        ASSERT_EQ(b.lines.size(), 3u);
        EXPECT_EQ(b.lines[0], (Baseline{"K1", Kind::Efficiency, {1, 10}}));
        EXPECT_EQ(b.lines[1], (Baseline{"K1", Kind::Background, {3, 12}}));
        // A name holding ";" keeps it: the fields are split off from the right.
        EXPECT_EQ(b.lines[2].name, "A;B");
        // Lookups take the registry's padded name as well as the trimmed one.
        ASSERT_TRUE(b.find("K1        ", Kind::Background));
        EXPECT_EQ(b.find("K1", Kind::Background)->range.first, 3);
        EXPECT_FALSE(b.find("K2", Kind::Efficiency));
    }
}

TEST(ControlBaseline, BadLinesAreNamedAndGiveNoBaseline) {
    const char* bad[] = {
        "K1;efficiency;1",     // a field missing
        "K1;účinnosť;1;10",    // unknown kind
        "K1;efficiency;0;10",  // entries count from 1
        "K1;efficiency;x;10",
        "K1;efficiency;10;2",  // last before first
        ";efficiency;1;10",    // no name
    };
    for (const char* line : bad) {
        const control::Baselines b = control::parseBaselines(
            QByteArray("K2;efficiency;1;5\r\n") +
            QByteArray(line).replace("účinnosť", "\xfa\xe8innos\x9d") + "\r\n");
        ASSERT_EQ(b.problems.size(), 1) << line;
        EXPECT_TRUE(b.problems[0].startsWith("kontrola.cfg, riadok 2: ")) << line;
        ASSERT_EQ(b.lines.size(), 1u) << line;
        EXPECT_EQ(b.lines[0].name, "K2");
    }
    // A second baseline for the same name and kind is reported as a problem, and only one line is
    // kept.
    const control::Baselines twice =
        control::parseBaselines("K1;efficiency;1;5\nK1;efficiency;2;6\n");
    EXPECT_EQ(twice.lines.size(), 1u);
    EXPECT_EQ(twice.problems.size(), 1);
}

TEST(ControlBaseline, SetRemoveAndWriteBack) {
    test::TestContext t;
    const QString path = t.path("kontrola.cfg");
    control::Baselines b;
    // set trims the name, so the padded and the bare K1 are one baseline. The later range 3..9
    // replaces 1..5 in place, ahead of K2.
    b.set({"K1        ", Kind::Efficiency, {1, 5}});
    b.set({"K2", Kind::Background, {2, 8}});
    b.set({"K1", Kind::Efficiency, {3, 9}});
    ASSERT_TRUE(control::writeBaselines(path, b));
    EXPECT_EQ(test::readFile(path), QByteArray("K1;efficiency;3;9\r\nK2;background;2;8\r\n"));
    b.remove("K2        ", Kind::Background);
    EXPECT_EQ(control::formatBaselines(b), QByteArray("K1;efficiency;3;9\r\n"));
    // A missing file reads as no baselines and no error.
    EXPECT_TRUE(control::readBaselines(t.path("missing.cfg")).lines.empty());
}

// An efficiency record written by hand, every entry of one date.
QByteArray efficiencyRecord(const std::vector<float>& values) {
    return test::efficiencyRecord(values, "01.02.2024 08:00");
}

TEST(ChamberControl, ChartOfARecordFileWithItsBaseline) {
    test::TestContext t;
    QDir(t.dir.path()).mkdir("UCI");
    // With baseline entries 1..5 the action limit is 3 + 3 × 1.58 = 7.74, so the last value 9 is
    // out of control while 3.1 is not.
    test::writeFile(t.path("UCI/K1        .UCI"), efficiencyRecord({1, 2, 3, 4, 5, 3.1f, 9}));
    test::writeFile(t.path("kontrola.cfg"), "K1;efficiency;1;5\r\n");
    const ChamberChart c = LoadControlChart(t.ctx, "K1        ", Kind::Efficiency);
    EXPECT_TRUE(c.recordProblem.isEmpty());
    ASSERT_EQ(c.chart.points.size(), 7u);
    EXPECT_EQ(c.chart.points[6].dateText, "01.02.2024 08:00");
    EXPECT_EQ(c.chart.verdict, control::Verdict::OutOfControl);

    const control::Baselines b = control::readBaselines(t.path("kontrola.cfg"));
    EXPECT_EQ(ControlSummary(t.ctx, "K1        ", b), QStringLiteral("ú: mimo kontroly"));
    // No baseline: nothing to say.
    EXPECT_EQ(ControlSummary(t.ctx, "K2        ", b), QString());
    // morvik keeps no background records: only the efficiency is charted.
    test::TestContext m(morvikVariant());
    EXPECT_EQ(ControlKinds(m.ctx).size(), 1u);
    EXPECT_EQ(ControlKinds(t.ctx).size(), 2u);
}

}  // namespace
}  // namespace rad
