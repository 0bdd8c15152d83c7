/*
 * Drives the route tables' cell editing through the RouteTableFixture helpers, with no widgets
 * involved: which editor each column opens for each row kind, the text an editor is proposed with,
 * a key typed straight onto the table, the commit of pick lists and text, and the factor cells
 * each commit recomputes. An open editor makes tableTakesInput false until it is committed or
 * cancelled. The checks read the shared state these calls leave behind: the table's current cell,
 * EditRow and EditCol, CurrentRoute and AveragingRoute. TablesLocked = -1 stops every editing
 * call, while setCell still writes.
 */
#include "tables/route_editing.h"

#include "tables/route_row_kinds.h"
#include "tables/route_table_fixture.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::RouteTableFixture;

using RouteEditingTest = RouteTableFixture;

// Row backgrounds that a committed kind gives to its marked cells, used to check that the marks
// follow the kind.
const Rgb kVzoColour{255, 150, 255};
const Rgb kUciColour{100, 255, 255};

// The rows of the table give the outcome for each column and kind. Background counts ask for
// averaging only on a POZ row. Sample counts ask for it on VZO and PRB rows, but not on POZ or an
// empty kind. Activity takes a text editor only on a UCI row.
TEST_F(RouteEditingTest, EachColumnOpensItsEditor) {
    RouteTable& table = table1();
    const struct {
        int column;
        QStringView kind;
        OpenOutcome outcome;
        EditorKind editor;
    } cases[] = {
        {RowNo, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {Kind, u"", OpenOutcome::Editor, EditorKind::KindList},
        {SampleNo, u"", OpenOutcome::Editor, EditorKind::Text},
        {ChamberName, u"", OpenOutcome::Editor, EditorKind::ChamberList},
        {Description, u"", OpenOutcome::Editor, EditorKind::Text},
        {TimeRepeats, u"", OpenOutcome::Editor, EditorKind::Text},
        {Volume, u"", OpenOutcome::Editor, EditorKind::Text},
        {SamplingTime, u"", OpenOutcome::Editor, EditorKind::DateTime},
        {CirculationStart, u"", OpenOutcome::Editor, EditorKind::DateTime},
        {CirculationMinutes, u"", OpenOutcome::Editor, EditorKind::Text},
        {BackgroundCountsTime, u"POZ", OpenOutcome::Averaging, EditorKind::None},
        {BackgroundCountsTime, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {RowEfficiency, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {SampleCountsTime, u"VZO", OpenOutcome::Averaging, EditorKind::None},
        {SampleCountsTime, u"PRB", OpenOutcome::Averaging, EditorKind::None},
        {SampleCountsTime, u"POZ", OpenOutcome::Nothing, EditorKind::None},
        {SampleCountsTime, u"", OpenOutcome::Nothing, EditorKind::None},
        {StartTime, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {Activity, u"UCI", OpenOutcome::Editor, EditorKind::Text},
        {Activity, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {Nva, u"VZO", OpenOutcome::Nothing, EditorKind::None},
        {FactorA, u"", OpenOutcome::Editor, EditorKind::Text},
        {FactorB, u"UCI", OpenOutcome::Nothing, EditorKind::None},
        {FactorC, u"UCI", OpenOutcome::Nothing, EditorKind::None},
        {FactorD, u"UCI", OpenOutcome::Nothing, EditorKind::None},
        {Count1, u"UCI", OpenOutcome::Nothing, EditorKind::None},
    };
    // Row 2's kind is rewritten and AveragingRoute reset before each case, so no case sees state
    // left by the one before. An Averaging outcome must set AveragingRoute to the table's route,
    // which is 1 for table1.
    for (const auto& c : cases) {
        table.setCell(2, Kind, c.kind.toString());
        t.ctx.state.AveragingRoute = 0;
        EXPECT_EQ(open(table, 2, c.column), c.outcome) << "column " << c.column;
        EXPECT_EQ(table.editor().kind, c.editor) << "column " << c.column;
        if (table.editor().open()) {
            EXPECT_EQ(table.editor().row, 2);
            EXPECT_EQ(table.editor().column, c.column);
            // While an editor is open the table refuses input. Cancelling must give input back, or
            // the next case could not open anything.
            EXPECT_FALSE(tableTakesInput(t.ctx, table)) << "column " << c.column;
            cancelEditor(t.ctx, table);
        }
        EXPECT_TRUE(tableTakesInput(t.ctx, table)) << "column " << c.column;
        // The averaging of the counts is asked for this route.
        EXPECT_EQ(t.ctx.state.AveragingRoute, c.outcome == OpenOutcome::Averaging ? 1 : 0)
            << "column " << c.column;
    }
}

TEST_F(RouteEditingTest, TextEditorsOfferTheCellOrTheOneAbove) {
    RouteTable& table = table1();
    table.setCell(1, Description, QStringLiteral("studňa"));
    table.setCell(1, TimeRepeats, QStringLiteral("3600/3"));
    table.setCell(2, TimeRepeats, QStringLiteral("1000/1"));
    table.setCell(1, SamplingTime, QStringLiteral("01.03.2024 08:00"));

    // Row 2's Description is empty, so the editor proposes row 1's "studňa". Its TimeRepeats is
    // filled, so its own "1000/1" wins over row 1's "3600/3".
    open(table, 2, Description);
    EXPECT_EQ(table.editor().text, "studňa");
    open(table, 2, TimeRepeats);
    EXPECT_EQ(table.editor().text, "1000/1");
    open(table, 3, Description);  // the row above is empty too
    EXPECT_EQ(table.editor().text, "");
    // Date cells do not look above: an empty one proposes the present time.
    open(table, 2, SamplingTime);
    // An empty date cell proposes the test clock's local time. Row 1 already holds a date, so it
    // proposes that date unchanged.
    EXPECT_EQ(table.editor().text, "05.03.2024 08:07");
    open(table, 1, SamplingTime);
    EXPECT_EQ(table.editor().text, "01.03.2024 08:00");
}

// A printable key on the table opens the column's editor with that key in
// place of the initial text, as a spreadsheet does; the old text is not offered.
TEST_F(RouteEditingTest, TypingOnTheTableOpensTheEditorWithTheKey) {
    RouteTable& table = table1();
    table.setCell(2, Kind, QStringLiteral("POZ"));
    table.setCell(3, Kind, QStringLiteral("UCI"));
    // Rows 2 and 3 hold "old" so the cases can show that the key replaces the text instead of
    // extending it. Row 4 stays empty, so the case for it proves that row 3's "old" above is not
    // offered.
    for (int c : {SampleNo, Description, TimeRepeats, Volume, SamplingTime, CirculationMinutes,
                  Activity, FactorA}) {
        table.setCell(2, c, QStringLiteral("old"));
        table.setCell(3, c, QStringLiteral("old"));
    }
    // Row 2 is POZ and row 3 is UCI, which is why Activity takes a key only on row 3. A letter is
    // matched against the start of list entries case-blindly: 'v' gives VZO, while 'x' leaves POZ,
    // the kind row 2 already has.
    const struct {
        int row;
        int column;
        char16_t key;
        OpenOutcome outcome;
        EditorKind editor;
        QStringView text;  // the editor's text, or the pick list's entry
    } cases[] = {
        {3, SampleNo, u'B', OpenOutcome::Editor, EditorKind::Text, u"B"},
        {3, Description, u' ', OpenOutcome::Editor, EditorKind::Text, u" "},
        {3, TimeRepeats, u'6', OpenOutcome::Editor, EditorKind::Text, u"6"},
        {3, Volume, u'0', OpenOutcome::Editor, EditorKind::Text, u"0"},
        {4, Volume, u'2', OpenOutcome::Editor, EditorKind::Text, u"2"},  // not the text above
        {3, SamplingTime, u'1', OpenOutcome::Editor, EditorKind::DateTime, u"1"},
        {3, CirculationStart, u'0', OpenOutcome::Editor, EditorKind::DateTime, u"0"},
        {3, CirculationMinutes, u'4', OpenOutcome::Editor, EditorKind::Text, u"4"},
        {3, Activity, u'5', OpenOutcome::Editor, EditorKind::Text, u"5"},
        {3, FactorA, u'9', OpenOutcome::Editor, EditorKind::Text, u"9"},
        {3, Kind, u'v', OpenOutcome::Editor, EditorKind::KindList, u"VZO"},
        {2, Kind, u'U', OpenOutcome::Editor, EditorKind::KindList, u"UCI"},
        {2, Kind, u'x', OpenOutcome::Editor, EditorKind::KindList, u"POZ"},  // no entry: as Enter
        {3, ChamberName, u'a', OpenOutcome::Editor, EditorKind::ChamberList, u"A.1       "},
        {3, ChamberName, u'z', OpenOutcome::Editor, EditorKind::ChamberList, u"K1        "},
        // What the editor would drop opens nothing: a letter in the time or a date cell.
        {3, TimeRepeats, u'a', OpenOutcome::Nothing, EditorKind::None, u""},
        {3, SamplingTime, u'x', OpenOutcome::Nothing, EditorKind::None, u""},
        // Cells without an editor take no key; the counts cells do not ask for averaging.
        {2, BackgroundCountsTime, u'1', OpenOutcome::Nothing, EditorKind::None, u""},
        {3, SampleCountsTime, u'1', OpenOutcome::Nothing, EditorKind::None, u""},
        {3, Nva, u'1', OpenOutcome::Nothing, EditorKind::None, u""},
        {2, Activity, u'1', OpenOutcome::Nothing, EditorKind::None, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " key "
                                        << QString(QChar(c.key)).toStdString());
        cancelEditor(t.ctx, table);
        moveCurrentCell(t.ctx, table, c.row, c.column);
        t.ctx.state.AveragingRoute = 0;
        // Opening a SampleNo editor advances the proposal series (see SampleNumberProposals).
        // Seeding "P-1" proves that a typed key leaves the series where it was.
        table.lastSampleNumberProposal = QStringLiteral("P-1");
        const QString before = table.cell(c.row, c.column);
        EXPECT_EQ(typeIntoCell(t.ctx, table, QChar(c.key)), c.outcome);
        const EditorState& editor = table.editor();
        EXPECT_EQ(editor.kind, c.editor);
        // No typed key asks for averaging, not even on the counts cells whose double-click does.
        EXPECT_EQ(t.ctx.state.AveragingRoute, 0);
        EXPECT_EQ(table.lastSampleNumberProposal, "P-1");
        switch (c.editor) {
            case EditorKind::Text:
            case EditorKind::DateTime:
                EXPECT_EQ(editor.text, c.text);
                EXPECT_TRUE(editor.typed);
                EXPECT_FALSE(tableTakesInput(t.ctx, table));
                break;
            case EditorKind::KindList:
                EXPECT_EQ(table.kindList.value(table.kindListIndex), c.text);
                break;
            case EditorKind::ChamberList:
                EXPECT_EQ(table.chamberList.value(table.chamberListIndex), c.text);
                break;
            case EditorKind::None:
                EXPECT_TRUE(tableTakesInput(t.ctx, table));
                break;
        }
        // Typing writes nothing until the editor is committed.
        EXPECT_EQ(table.cell(c.row, c.column), before);
    }

    // Committing keeps what was typed after the key; Enter still offers the old text.
    cancelEditor(t.ctx, table);
    // A key opens the editor, then the commit stores the full "0,25". Reopening with
    // openCellEditor proposes the stored text, and typed is false because no key started it.
    moveCurrentCell(t.ctx, table, 3, Volume);
    typeIntoCell(t.ctx, table, u'0');
    commitTextEditor(t.ctx, table, QStringLiteral("0,25"));
    EXPECT_EQ(table.cell(3, Volume), "0,25");
    EXPECT_EQ(openCellEditor(t.ctx, table), OpenOutcome::Editor);
    EXPECT_EQ(table.editor().text, "0,25");
    EXPECT_FALSE(table.editor().typed);

    // A run in progress takes no key.
    cancelEditor(t.ctx, table);
    // -1 locks the tables as during a run, and a key must then open nothing.
    t.ctx.state.TablesLocked = -1;
    EXPECT_EQ(typeIntoCell(t.ctx, table, u'1'), OpenOutcome::Nothing);
    EXPECT_FALSE(table.editor().open());
}

TEST_F(RouteEditingTest, IngrowthEditorOffersTheDaysOfThePair) {
    for (RouteTable* table : {&table1(), &table2()}) {
        table->setCell(1, FactorA, QStringLiteral("0,71891 / 7,00"));
        // Row 1 holds "0,71891 / 7,00", so the editor is proposed " 7,00": the part after "/",
        // leading space included. Row 2 is empty and is proposed the same text taken from row 1.
        open(*table, 1, FactorA);
        EXPECT_EQ(table->editor().text, " 7,00");
        open(*table, 2, FactorA);  // empty: the pair above
        EXPECT_EQ(table->editor().text, " 7,00");
        table->setCell(3, FactorA, QStringLiteral("10"));
        open(*table, 3, FactorA);
        // Without "/" route 1 opens empty, route 2 with the cell's text.
        EXPECT_EQ(table->editor().text, table->route() == 1 ? "" : "10");
        cancelEditor(t.ctx, *table);
    }
}

TEST_F(RouteEditingTest, KindListPreselection) {
    RouteTable& table = table1();
    const struct {
        int row;
        QStringView own;
        QStringView above;
        int previous;
        QStringView expected;
    } cases[] = {
        {3, u"UCI", u"VZO", 0, u"UCI"},  // the cell's own kind
        {1, u"", u"", 2, u"POZ"},        // row 1 starts with POZ
        {1, u"SPE", u"", 1, u"POZ"},
        {3, u"", u"VZO", 0, u"VZO"},  // the kind above
        {3, u"SPE", u"UCI", 0, u"UCI"},
        {3, u"", u"SPE", 2, u"UCI"},  // otherwise the entry the list had
        {3, u"PRB", u"", 1, u"VZO"},
    };
    // Preselection is decided in this order. First the cell's own kind, if the list holds it. Then
    // POZ on row 1. Then the kind above, if the list holds it. Last, the index the list had
    // before. SPE and PRB are not in the list, so they fall through: e.g. row 3 with own SPE and
    // UCI above gives UCI.
    for (const auto& c : cases) {
        table.setCell(c.row, Kind, c.own.toString());
        if (c.row > 1) table.setCell(c.row - 1, Kind, c.above.toString());
        table.kindListIndex = c.previous;
        open(table, c.row, Kind);
        ASSERT_GE(table.kindListIndex, 0);
        EXPECT_EQ(table.kindList.at(table.kindListIndex), c.expected)
            << "own " << c.own.toString().toStdString() << " above "
            << c.above.toString().toStdString();
        cancelEditor(t.ctx, table);
    }
}

TEST_F(RouteEditingTest, CommittingAKindMarksTheRowAndRetitlesTheActivity) {
    RouteTable& table = table1();
    setKind(table, 2, u"UCI");
    EXPECT_EQ(table.cell(2, Kind), "UCI");
    EXPECT_EQ(table.header(Activity), "Aktivita Ra226 [Bq]");
    EXPECT_EQ(table.background(2, FactorA), kUciColour);
    // The committed cell is kept in EditRow and EditCol (Kind is column 1), and the current cell
    // stays on it.
    EXPECT_EQ(t.ctx.state.EditRow, 2);
    EXPECT_EQ(t.ctx.state.EditCol, 1);
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.currentRow(), 2);
    EXPECT_EQ(table.currentColumn(), 1);

    // Any other kind in any row retitles it back; the other table is not touched.
    setKind(table, 4, u"VZO");
    // Only UCI titles the column "[Bq]". Any other commit titles it "Aktivita Rn222 [Bq/l]", a
    // text other than the initial "Aktivita 222Rn [Bq/l]" that table2 still shows.
    EXPECT_EQ(table.header(Activity), "Aktivita Rn222 [Bq/l]");
    EXPECT_EQ(table.background(4, SamplingTime), kVzoColour);
    EXPECT_EQ(table2().header(Activity), "Aktivita 222Rn [Bq/l]");
}

TEST_F(RouteEditingTest, ClickCommitsAnOpenListOnRouteOneOnly) {
    // Route 1: a key in the list gives the table back its clicks; a click on
    // another cell commits the list into the cell it was opened for, without
    // retitling the activity column, and moves to the clicked cell.
    RouteTable& table = table1();
    open(table, 2, Kind);
    choosePickListEntry(table, 2);  // UCI
    // On route 1 a key in the open list hands the table its clicks again, so the next click
    // reaches the table.
    pickListKey(t.ctx, table);
    EXPECT_TRUE(tableTakesInput(t.ctx, table));
    clickCell(t.ctx, table, 4, SamplingTime);
    EXPECT_EQ(table.cell(2, Kind), "UCI");
    EXPECT_EQ(table.cell(4, SamplingTime), "");
    EXPECT_EQ(table.background(2, Activity), kUciColour);
    // The click commits the kind and marks the row, but the header keeps its initial text, unlike
    // a commit by setKind.
    EXPECT_EQ(table.header(Activity), "Aktivita 222Rn [Bq/l]");
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.currentRow(), 4);
    EXPECT_EQ(table.currentColumn(), SamplingTime);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 1);

    // The chamber list commits the same way.
    setKind(table, 3, u"VZO");
    open(table, 3, ChamberName);
    choosePickListEntry(table, 1);
    pickListKey(t.ctx, table);
    clickCell(t.ctx, table, 1, Description);
    EXPECT_EQ(table.cell(3, ChamberName), "K2        ");
    // The commit by click also fills row 3's background counts from chamber K2, the same as an
    // Enter commit on a VZO row.
    EXPECT_EQ(table.cell(3, BackgroundCountsTime), "13/60");

    // Route 2: the table stays inactive until Enter or Esc in the list.
    RouteTable& other = table2();
    open(other, 2, Kind);
    pickListKey(t.ctx, other);
    // On route 2 the key does not free the table. The click is ignored: no cell is written, the
    // list stays open and CurrentRoute stays 1.
    EXPECT_FALSE(tableTakesInput(t.ctx, other));
    clickCell(t.ctx, other, 4, SamplingTime);
    EXPECT_EQ(other.cell(2, Kind), "");
    EXPECT_EQ(other.editor().kind, EditorKind::KindList);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 1);
    commitPickList(t.ctx, other);
    // Committing writes the entry the list was preselected with, into row 2 only.
    EXPECT_EQ(other.cell(2, Kind), "POZ");  // the entry the list had
    EXPECT_EQ(other.cell(1, Kind), "");
}

TEST_F(RouteEditingTest, ChoosingAChamberFillsTheRowByItsKind) {
    RouteTable& table = table1();
    // Row 1's background counts and the efficiencies of rows 1 to 3 are filled in advance, so each
    // case can show which values the chamber overwrites and which it keeps.
    table.setCell(1, BackgroundCountsTime, QStringLiteral("5/100"));
    table.setCell(1, RowEfficiency, QStringLiteral("0,3"));
    table.setCell(2, RowEfficiency, QStringLiteral("0,3"));
    table.setCell(3, RowEfficiency, QStringLiteral("0,3"));
    setKind(table, 1, u"POZ");
    setKind(table, 2, u"VZO");
    setKind(table, 3, u"UCI");

    const struct {
        int row;
        int chamber;
        const char* name;
        const char* background;
        const char* efficiency;
    } cases[] = {
        {1, 0, "K1        ", "5/100", ""},  // POZ: efficiency emptied, background kept
        {2, 0, "K1        ", "250/3600", "0,125"},
        {2, 2, "A.1       ", "0/0", "1,5E-06"},
        {3, 1, "K2        ", "13/60", "0,3"},  // UCI: efficiency kept
    };
    // Each kind fills the row differently. POZ keeps the typed "5/100" and empties the efficiency.
    // VZO takes both values from the chamber: K1 gives "250/3600" and "0,125", A.1 gives "0/0" and
    // "1,5E-06". UCI takes K2's "13/60" but keeps its own "0,3".
    for (const auto& c : cases) {
        ASSERT_EQ(open(table, c.row, ChamberName), OpenOutcome::Editor);
        EXPECT_EQ(table.chamberListIndex, 0);  // the first chamber preselected
        choosePickListEntry(table, c.chamber);
        commitPickList(t.ctx, table);
        EXPECT_EQ(table.cell(c.row, ChamberName), c.name) << "row " << c.row;
        EXPECT_EQ(table.cell(c.row, BackgroundCountsTime), c.background) << "row " << c.row;
        EXPECT_EQ(table.cell(c.row, RowEfficiency), c.efficiency) << "row " << c.row;
        EXPECT_FALSE(table.editor().open());
        EXPECT_EQ(table.currentColumn(), ChamberName);
    }

    // An empty registry: Enter changes nothing.
    t.ctx.chambers.ChamberCount = 0;
    refillChamberList(t.ctx, table);
    open(table, 2, ChamberName);
    EXPECT_EQ(table.chamberListIndex, -1);
    commitPickList(t.ctx, table);
    EXPECT_EQ(table.cell(2, ChamberName), "A.1       ");
}

TEST_F(RouteEditingTest, CountingTimeGivesFactorC) {
    RouteTable& table = table1();
    setKind(table, 1, u"VZO");
    setKind(table, 2, u"POZ");
    setKind(table, 3, u"UCI");
    // C's days part matches the counting time times the repeats in hours: 3600 s × 3 = 10800 s,
    // which is 3,00 h.
    enter(table, 1, TimeRepeats, QStringLiteral("3600/3"));
    EXPECT_EQ(table.cell(1, TimeRepeats), "3600/3");
    EXPECT_EQ(table.cell(1, FactorC), "1,01137 / 3,00");
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.currentColumn(), TimeRepeats);

    enter(table, 2, TimeRepeats, QStringLiteral("3600/3"));
    EXPECT_EQ(table.cell(2, FactorC), "");  // not for a background row

    // With no "/" the text counts as a single repeat: 3000 s is 0,83 h.
    enter(table, 3, TimeRepeats, QStringLiteral("3000"));
    EXPECT_EQ(table.cell(3, FactorC), "1,00315 / 0,83");
}

TEST_F(RouteEditingTest, CirculationMinutesGiveFactorDWhenBothDatesAreThere) {
    RouteTable& table = table1();
    enter(table, 1, SamplingTime, QStringLiteral("01.03.2024 08:00"));
    enter(table, 1, CirculationStart, QStringLiteral("01.03.2024 09:00"));
    // Both dates are present, yet D waits for the circulation minutes.
    EXPECT_EQ(table.cell(1, FactorD), "");
    enter(table, 1, CirculationMinutes, QStringLiteral("60"));
    // 08:00 sampling to 09:00 circulation start is one hour. With 60 minutes of circulation that
    // makes 2,00 h.
    EXPECT_EQ(table.cell(1, FactorD), "0,98501 / 2,00");

    // Without a sampling date nothing is computed and nothing is said.
    enter(table, 2, CirculationStart, QStringLiteral("01.03.2024 09:00"));
    // "old" is planted to show that D is neither rewritten nor cleared when the sampling date is
    // missing.
    table.setCell(2, FactorD, QStringLiteral("old"));
    enter(table, 2, CirculationMinutes, QStringLiteral("30"));
    EXPECT_EQ(table.cell(2, CirculationMinutes), "30");
    EXPECT_EQ(table.cell(2, FactorD), "old");
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.currentRow(), 2);
    EXPECT_EQ(table.currentColumn(), CirculationMinutes);

    // An unfilled mask is not a date either.
    enter(table, 2, SamplingTime, QStringLiteral("__.__.____ __:__"));
    EXPECT_EQ(table.cell(2, FactorD), "old");
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RouteEditingTest, CorrectedDateRecomputesFactorD) {
    // A D left from the former date would give a wrong activity without a word.
    RouteTable& table = table1();
    enter(table, 1, SamplingTime, QStringLiteral("01.03.2024 08:00"));
    enter(table, 1, CirculationStart, QStringLiteral("01.03.2024 09:00"));
    enter(table, 1, CirculationMinutes, QStringLiteral("60"));
    enter(table, 1, SamplingTime, QStringLiteral("01.03.2024 07:00"));
    EXPECT_EQ(table.cell(1, SamplingTime), "01.03.2024 07:00");
    // Moving the sampling to 07:00 makes two hours to the start plus one of circulation, 3,00 h. D
    // is recomputed when a date is edited, not only when the minutes are.
    EXPECT_EQ(table.cell(1, FactorD), "0,97759 / 3,00");
}

TEST_F(RouteEditingTest, IngrowthTimeGivesFactorAOrTheNormsMessage) {
    RouteTable& table = table1();
    setKind(table, 1, u"UCI");
    enter(table, 1, FactorA, QStringLiteral("7"));
    // Seven days is the shortest accepted time.
    EXPECT_EQ(table.cell(1, FactorA), "0,71891 / 7,00");
    EXPECT_FALSE(table.editor().open());
    EXPECT_TRUE(t.op.messages.empty());

    enter(table, 2, FactorA, QStringLiteral("6,5"));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, "Podle ČSN 75 7624 musí být T>=7 dní");
    EXPECT_EQ(t.op.messages[0].title, "Chyba");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    // The rejected "6,5" is written to the cell raw, without a factor, and the editor stays over
    // the cell for a new time.
    EXPECT_EQ(table.cell(2, FactorA), "6,5");
    // The editor stays open over the cell for a corrected time.
    EXPECT_EQ(table.editor().kind, EditorKind::Text);
    EXPECT_EQ(table.editor().row, 2);
    EXPECT_EQ(table.editor().text, "6,5");
    commitTextEditor(t.ctx, table, QStringLiteral("14"));
    // 14 days passes the check, and the pair replaces the raw text.
    EXPECT_EQ(table.cell(2, FactorA), "0,92099 / 14,00");
    EXPECT_FALSE(table.editor().open());
}

TEST_F(RouteEditingTest, SampleNumberProposals) {
    RouteTable& table = table1();
    table.setCell(2, SampleNo, QStringLiteral("15"));
    open(table, 3, SampleNo);
    // The last number of the cell above is incremented: "15" gives "16", and "B-7" gives "B-8"
    // with the prefix kept.
    EXPECT_EQ(table.editor().text, "16");
    cancelEditor(t.ctx, table);

    table.setCell(2, SampleNo, QStringLiteral("B-7"));
    open(table, 3, SampleNo);
    EXPECT_EQ(table.editor().text, "B-8");
    commitTextEditor(t.ctx, table, QStringLiteral("B-8"));

    // With the cell above empty the last proposal goes on.
    open(table, 5, SampleNo);
    EXPECT_EQ(table.editor().text, "B-9");
    cancelEditor(t.ctx, table);
    open(table, 5, SampleNo);
    EXPECT_EQ(table.editor().text, "B-10");
    cancelEditor(t.ctx, table);

    // A filled cell offers itself, row 1 offers nothing.
    open(table, 2, SampleNo);
    EXPECT_EQ(table.editor().text, "B-7");
    open(table, 1, SampleNo);
    EXPECT_EQ(table.editor().text, "");
    cancelEditor(t.ctx, table);

    // The other table keeps its own series; input dialogs do not feed it.
    t.ctx.state.EnteredText = QStringLiteral("heslo1");
    // table2 has made no proposals and row 1 of it is empty, so it offers nothing. EnteredText
    // does not feed the series.
    open(table2(), 2, SampleNo);
    EXPECT_EQ(table2().editor().text, "");
}

TEST_F(RouteEditingTest, NothingHappensWhileTablesAreLocked) {
    RouteTable& table = table1();
    open(table, 2, Description);
    t.ctx.state.TablesLocked = -1;
    // While locked, both commit and cancel are ignored: the cell stays empty and the editor stays
    // open.
    commitTextEditor(t.ctx, table, QStringLiteral("x"));
    cancelEditor(t.ctx, table);
    EXPECT_EQ(table.cell(2, Description), "");
    EXPECT_TRUE(table.editor().open());

    t.ctx.state.TablesLocked = 0;
    cancelEditor(t.ctx, table);
    // Locked with CurrentRoute 0: clicks and moves must not change the current cell, which stays
    // on (2, Description), nor the route.
    t.ctx.state.TablesLocked = -1;
    t.ctx.state.CurrentRoute = 0;
    EXPECT_FALSE(tableTakesInput(t.ctx, table));
    EXPECT_EQ(openCellEditor(t.ctx, table), OpenOutcome::Nothing);
    EXPECT_FALSE(table.editor().open());
    clickCell(t.ctx, table, 4, 4);
    moveCurrentCell(t.ctx, table, 3, 3);
    EXPECT_EQ(table.currentRow(), 2);
    EXPECT_EQ(table.currentColumn(), Description);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 0);

    // The sequencer still writes cells, and "Nový" still closes editors.
    table.setCell(2, Count1, QStringLiteral("100"));
    EXPECT_EQ(table.cell(2, Count1), "100");
}

TEST_F(RouteEditingTest, ActivationFollowsTheRoute) {
    // Activating a route sets both the current route and the averaging route to it. A click on
    // table1 then moves both to 1.
    routeActivated(t.ctx, 2);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 2);
    EXPECT_EQ(t.ctx.state.AveragingRoute, 2);
    clickCell(t.ctx, table1(), 3, 3);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 1);
    EXPECT_EQ(t.ctx.state.AveragingRoute, 1);
    EXPECT_EQ(table1().currentRow(), 3);
    // The fixed row and column never become current.
    clickCell(t.ctx, table1(), 0, 0);
    EXPECT_EQ(table1().currentRow(), 3);
    EXPECT_EQ(table1().currentColumn(), 3);
}

}  // namespace
}  // namespace rad
