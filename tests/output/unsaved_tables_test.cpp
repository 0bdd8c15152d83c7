// What the tables hold beyond their results file: compared by content with
// what was last read or written, so that an edit is seen however it was made
// and an edit undone is none.

#include "output/unsaved_tables.h"

#include "output/results_file.h"
#include "support/results_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// Each case builds a fresh context with two-row route tables and a DATA folder, runs one action,
// and compares tablesHaveUnsavedChanges with the expected answer. A value changed and then changed
// back counts as unchanged, growing the tables counts as a change, and a failed save keeps the
// changes unsaved.
TEST(UnsavedTables, AreTheTablesContentAgainstTheirFile) {
    const auto write = [](TestContext& t) {
        ASSERT_TRUE(ResultsFile(t.ctx, t.path("DATA/den.rad"), ResultsFileMode::Write));
    };
    // Writes and reads a file whose route 1, row 1 holds kind "VZO" and chamber "K1". The
    // change-back case restores "K1".
    const auto load = [](TestContext& t) {
        test::writeFile(t.path("DATA/den.rad"),
                        test::resultsFixture({{{Kind, "VZO"}, {ChamberName, "K1"}}, {}}));
        ASSERT_TRUE(ResultsFile(t.ctx, t.path("DATA/den.rad"), ResultsFileMode::Read));
    };
    const struct {
        const char* name;
        std::function<void(TestContext&)> act;
        bool unsaved;
    } cases[] = {
        {"empty tables of no file", [](TestContext&) {}, false},
        {"a cell typed into tables of no file",
         [](TestContext& t) { t.ctx.table2.setCell(2, Description, "x"); }, true},
        {"a file loaded", load, false},
        {"a file of the old layout loaded",
         [](TestContext& t) {
             // Replacing "NEW" with "OLD" makes the fixture a file of the old layout. Reading it
             // must still count as a state with nothing unsaved.
             test::writeFile(t.path("DATA/stary.rad"),
                             test::resultsFixture({{{Kind, "VZO"}}}).replace("NEW", "OLD"));
             ASSERT_TRUE(ResultsFile(t.ctx, t.path("DATA/stary.rad"), ResultsFileMode::Read));
         },
         false},
        {"a loaded file's cell changed",
         [&](TestContext& t) {
             load(t);
             t.ctx.table1.setCell(1, Volume, "0,5");
         },
         true},
        {"a loaded file's cell changed and changed back",
         [&](TestContext& t) {
             load(t);
             t.ctx.table1.setCell(1, ChamberName, "K2");
             t.ctx.table1.setCell(1, ChamberName, "K1");
         },
         false},
        {"a loaded file's rows added",
         [&](TestContext& t) {
             load(t);
             ResizeRouteTables(t.ctx, 3);
         },
         true},
        {"tables saved",
         [&](TestContext& t) {
             t.ctx.table1.setCell(1, Kind, "POZ");
             write(t);
         },
         false},
        {"tables saved, then a result written",
         [&](TestContext& t) {
             write(t);
             t.ctx.table1.setCell(1, Activity, "1,23");
         },
         true},
        {"a save that failed",
         [&](TestContext& t) {
             write(t);
             t.ctx.table1.setCell(1, Activity, "1,23");
             // The folder "nie" does not exist, so the write fails and must not mark the changed
             // tables as saved.
             EXPECT_FALSE(ResultsFile(t.ctx, t.path("nie/je.rad"), ResultsFileMode::Write));
         },
         true},
    };
    // A new TestContext for each case keeps tables, files and saved state from carrying over
    // between cases.
    for (const auto& c : cases) {
        TestContext t;
        t.ctx.state.RowCount = 2;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        QDir(t.dir.path()).mkdir("DATA");
        c.act(t);
        EXPECT_EQ(tablesHaveUnsavedChanges(t.ctx), c.unsaved) << c.name;
    }
}

TEST(UnsavedTables, ASaveProposesTheTablesFileElseTheRunsFile) {
    TestContext t;
    t.ctx.state.RowCount = 2;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    // With no file known, nothing is proposed. ResultsFileName is proposed with its surrounding
    // spaces trimmed.
    EXPECT_EQ(proposedResultsFile(t.ctx), "");
    t.ctx.state.ResultsFileName = " " + t.path("beh.rad") + " ";
    EXPECT_EQ(proposedResultsFile(t.ctx), t.path("beh.rad"));
    ASSERT_TRUE(ResultsFile(t.ctx, t.path("ine.rad"), ResultsFileMode::Write));
    // After a write to another file, that file wins over ResultsFileName until
    // noteTablesWithoutFile forgets it. With ResultsFileName cleared as well, nothing is proposed
    // again.
    EXPECT_EQ(proposedResultsFile(t.ctx), t.path("ine.rad"));
    noteTablesWithoutFile(t.ctx);
    t.ctx.state.ResultsFileName.clear();
    EXPECT_EQ(proposedResultsFile(t.ctx), "");
}

}  // namespace
}  // namespace rad
