/*
 * Tests for ChamberList, the grid that edits the chamber registry held in ctx.chambers. Row 0 and
 * column 0 are fixed headers, and rows 1 up to the count show one chamber each. Cell edits, Count
 * and Remove change only the list, until Ok writes the grid back into the registry and saves
 * komory.cfg and the .UCI record files. The fixture seeds three chambers and a fixed clock. Later
 * tests change the registry or the file while a list is open, checking that untouched cells follow
 * the registry, the person's edited cells stay, and Ok asks before overwriting values stored
 * elsewhere meanwhile.
 */
#include "chambers/chamber_list.h"

#include "analysis/efficiency_offer.h"
#include "chambers/chamber_registry.h"
#include "core/date_text.h"
#include "core/path_builder.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;
using test::writeFile;

// Sixteen blanks, the width of a "dd.mm.yyyy hh:mm" date. A chamber without a date stores this
// text, and the editor treats it as text rather than as an empty cell.
const QString kBlankDate(16, QLatin1Char(' '));

class ChamberListTest : public ::testing::Test {
protected:
    // Records are given as name, background counts, efficiency, date text and background seconds.
    // Names are padded to ten characters. The third chamber has neither values nor a date.
    explicit ChamberListTest(const Variant& variant = zelvanVariant()) : t(variant) {
        t.ctx.chambers.Chambers = {
            {QStringLiteral("K1        "), 250.0f, 0.125f, QStringLiteral("01.02.2023 10:30"),
             3600},
            {QStringLiteral("K2        "), 12.5f, 0.0625f, QStringLiteral("02.03.2023 11:45"), 60},
            {QStringLiteral("A.1       "), 0.0f, 0.0f, kBlankDate, 0},
        };
        t.ctx.chambers.ChamberCount = 3;
        // The clock is fixed so that the editor's proposal for an empty first-row date is a known
        // "08:07 05.03.2024".
        t.clock.setLocalNow(dates::naive(2024, 3, 5, 8, 7));
    }

    // Types `text` into the cell as the editor does.
    void edit(ChamberList& list, int row, int column, const QString& text) {
        // Selecting, opening and committing is the same path a keyboard edit takes, so the list
        // marks the cell as changed and raises cellChanged just as it would for a person typing.
        list.setCurrent(row, column);
        list.beginEdit();
        list.commitEdit(text);
    }

    QString cfg() const { return t.path(QStringLiteral("komory.cfg")); }

    TestContext t;
};

class MorvikChamberListTest : public ChamberListTest {
protected:
    MorvikChamberListTest() : ChamberListTest(morvikVariant()) {}
};

TEST_F(ChamberListTest, ShowsTheRegistryAsText) {
    ChamberList list(t.ctx);
    ASSERT_EQ(list.rowCount(), 4);
    ASSERT_EQ(list.columnCount(), 5);
    const QStringList expected[] = {
        {" č", "Číslo komory", "Pozadí/t [Imp/s]", "Účinnost [1/(Bq.s)]", "Datum stanovení"},
        {"1", "K1        ", "250/3600", "0,125", "01.02.2023 10:30"},
        {"2", "K2        ", "13/60", "0,0625", "02.03.2023 11:45"},
        {"3", "A.1       ", "0/0", "0", kBlankDate},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(list.cell(r, c), expected[r][c]) << "row " << r << " column " << c;
        }
    }
    // A new list starts on the first editable cell, at row 1 and column 1.
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.currentColumn(), 1);
    EXPECT_EQ(ChamberList::caption(), "Zoznam používaných komôr");
    const int widths[] = {350, 1600, 1550, 1850, 2000};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(ChamberList::columnWidthTwips(c), widths[c]);
    EXPECT_EQ(ChamberList::headerHeightTwips(), 400);
}

TEST_F(ChamberListTest, CurrentCellStaysOffTheFixedRowAndColumn) {
    ChamberList list(t.ctx);
    // Positions are clamped into the editable area: (0,0) moves to (1,1), and (9,9) moves to the
    // last chamber row and last column, (3,4).
    list.setCurrent(0, 0);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.currentColumn(), 1);
    list.setCurrent(9, 9);
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.currentColumn(), 4);
}

TEST_F(ChamberListTest, EditorProposesCellAboveOrTheTimeForEmptyCells) {
    struct Case {
        const char* what;
        int row;
        int column;
        bool emptyFirst;
        QString proposal;
    };
    const Case cases[] = {
        {"text of the cell", 2, 1, false, "K2        "},
        {"blank date is not empty", 3, 4, false, kBlankDate},
        {"empty: cell above", 2, 2, true, "250/3600"},
        {"empty date below row 1: cell above", 2, 4, true, "01.02.2023 10:30"},
        {"empty date of row 1: now, time first", 1, 4, true, "08:07 05.03.2024"},
        {"empty name of row 1: nothing", 1, 1, true, ""},
        {"empty efficiency of row 1: nothing", 1, 3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChamberList list(t.ctx);
        list.setCurrent(c.row, c.column);
        // Delete empties the cell first, so that Enter has to propose something other than the
        // cell's own text.
        if (c.emptyFirst) list.key(GridKey::Delete);
        list.key(GridKey::Enter);
        ASSERT_TRUE(list.editing());
        EXPECT_EQ(list.editorText(), c.proposal);
        // While the editor is open, the list's buttons are disabled.
        EXPECT_FALSE(list.controlsEnabled());
    }
}

TEST_F(ChamberListTest, EnterCommitsAndEscapeDiscardsTheEditorsText) {
    ChamberList list(t.ctx);
    std::vector<std::pair<int, int>> changed;
    list.cellChanged = [&](int r, int c) { changed.emplace_back(r, c); };

    list.setCurrent(2, 3);
    list.beginEdit();
    // While the editor is open the grid and the buttons take nothing.
    list.key(GridKey::Delete);
    EXPECT_EQ(list.press(ListButton::Close).outcome, ListOutcome::Stay);
    list.cancelEdit();
    EXPECT_TRUE(list.controlsEnabled());
    EXPECT_EQ(list.cell(2, 3), "0,0625");

    list.beginEdit();
    list.commitEdit(QStringLiteral("0,5"));
    EXPECT_FALSE(list.editing());
    EXPECT_EQ(list.cell(2, 3), "0,5");
    // cellChanged fires once for the committed cell and not for the cancelled edit.
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 3}}));
    // The registry changes only with "Ok".
    EXPECT_EQ(t.ctx.chambers.Chambers[1].Efficiency, 0.0625f);
}

TEST_F(ChamberListTest, ClipboardAndDeleteKeys) {
    ChamberList list(t.ctx);
    list.setCurrent(1, 2);
    list.key(GridKey::Copy);
    EXPECT_EQ(t.op.clipboard, "250/3600");
    EXPECT_EQ(list.cell(1, 2), "250/3600");

    list.setCurrent(2, 1);
    list.key(GridKey::Cut);
    EXPECT_EQ(t.op.clipboard, "K2        ");
    EXPECT_EQ(list.cell(2, 1), "");

    list.setCurrent(3, 1);
    list.key(GridKey::Paste);
    EXPECT_EQ(list.cell(3, 1), "K2        ");

    // Delete empties the cell without touching the clipboard, which still holds the text of the
    // earlier Cut.
    list.key(GridKey::Delete);
    EXPECT_EQ(list.cell(3, 1), "");
    EXPECT_EQ(t.op.clipboard, "K2        ");
}

TEST_F(ChamberListTest, CountTakesTheLeadingNumberRoundedHalfToEven) {
    struct Case {
        std::optional<QString> answer;
        int count;
        QString message;  // "" for none
        // Each answer is parsed for its leading number, which is rounded half to even. " 2.5"
        // gives 2, "3.5 komory" gives 4, and "2,6" stops at the comma and gives 2.
        Icon icon = Icon::None;
    };
    const QString notPositive = QStringLiteral("Pozor, počet komor musí být větší neŽ 0");
    const QString tooLarge = QStringLiteral("Pozor, počet komor může být nejvýše 32767");
    // A cancelled or empty answer keeps the count at 3. Answers of 0 or less, including "0.5"
    // which rounds to 0 and "abc" which has no number, warn and leave one chamber row. Answers
    // over 32767 warn and keep 3.
    const Case cases[] = {
        {std::nullopt, 3, ""},
        {QString(), 3, ""},
        {QStringLiteral("5"), 5, ""},
        {QStringLiteral("2,6"), 2, ""},
        {QStringLiteral(" 2.5"), 2, ""},
        {QStringLiteral("3.5 komory"), 4, ""},
        {QStringLiteral("abc"), 1, notPositive, Icon::Question},
        {QStringLiteral("0,9"), 1, notPositive, Icon::Question},
        {QStringLiteral("0.5"), 1, notPositive, Icon::Question},
        {QStringLiteral("-4"), 1, notPositive, Icon::Question},
        {QStringLiteral("32768"), 3, tooLarge, Icon::Exclamation},
        {QStringLiteral("1e9"), 3, tooLarge, Icon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        TestContext tc;
        // Each case copies the fixture's registry into its own context, so the queued input and
        // recorded messages belong to this case alone.
        tc.ctx.chambers = t.ctx.chambers;
        ChamberList list(tc.ctx);
        tc.op.queueInput(c.answer);
        list.press(ListButton::Count);

        ASSERT_EQ(tc.op.inputs.size(), 1u);
        EXPECT_EQ(tc.op.inputs[0].prompt, "Volba počtu komor");
        EXPECT_EQ(tc.op.inputs[0].title, "Počet komor");
        // The proposed count is the current number of chambers.
        EXPECT_EQ(tc.op.inputs[0].defaultText, "3");
        EXPECT_EQ(list.rowCount(), c.count + 1);
        // The registry changes only with "Ok".
        EXPECT_EQ(tc.ctx.chambers.ChamberCount, 3);
        EXPECT_EQ(tc.ctx.chambers.Chambers.size(), 3u);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(tc.op.messages.empty());
        } else {
            ASSERT_EQ(tc.op.messages.size(), 1u);
            EXPECT_EQ(tc.op.messages[0].text, c.message);
            EXPECT_EQ(tc.op.messages[0].title, "Upozornění");
            EXPECT_EQ(tc.op.messages[0].icon, c.icon);
        }
    }
}

TEST_F(ChamberListTest, CountKeepsTheFirstChambersAndTheirEditedCells) {
    ChamberList list(t.ctx);
    edit(list, 1, 1, QStringLiteral("edited"));
    list.setCurrent(2, 3);
    int resets = 0;
    // gridReset counts how often the list rebuilds its grid; a count change rebuilds it exactly
    // once and moves the cursor back to (1,1).
    list.gridReset = [&] { ++resets; };
    t.op.queueInput(QStringLiteral("5"));
    list.press(ListButton::Count);

    EXPECT_EQ(resets, 1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.currentColumn(), 1);
    EXPECT_EQ(list.cell(1, 1), "edited");
    // Rows kept from the registry still show their values. New rows show only their number in
    // column 0 and are otherwise empty.
    EXPECT_EQ(list.cell(3, 2), "0/0");
    EXPECT_EQ(list.cell(5, 0), "5");
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(list.cell(5, c), "");
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 3);
    ASSERT_EQ(t.ctx.chambers.Chambers.size(), 3u);

    // A second answer counts from the list's own count.
    t.op.queueInput(QStringLiteral("4"));
    list.press(ListButton::Count);
    // The default of the second question is the list's count of 5, not the registry's 3, and
    // lowering to 4 keeps the edited row 1.
    EXPECT_EQ(t.op.inputs.back().defaultText, "5");
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.cell(1, 1), "edited");
}

TEST_F(ChamberListTest, RemoveDeletesTheChamberOfTheCurrentRow) {
    ChamberList list(t.ctx);
    list.setCurrent(2, 3);
    t.op.queueAnswer(Answer::Yes);
    list.press(ListButton::Remove);

    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, "Opravdu chcete odstranit vybranou komoru ?");
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    // The confirmation defaults to No, so pressing Enter on it keeps the chamber.
    EXPECT_EQ(t.op.messages[0].defaultButton, Answer::No);
    EXPECT_EQ(t.op.messages[0].icon, Icon::Question);

    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(1, 1), "K1        ");
    // Rows below the removed one move up with all their cells, including A.1's blank date.
    EXPECT_EQ(list.cell(2, 1), "A.1       ");
    EXPECT_EQ(list.cell(2, 2), "0/0");
    EXPECT_EQ(list.cell(2, 4), kBlankDate);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.currentColumn(), 1);
    // Not in the registry until "Ok".
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 3);

    ASSERT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
    const auto& chambers = t.ctx.chambers.Chambers;
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 2);
    ASSERT_EQ(chambers.size(), 2u);
    EXPECT_EQ(chambers[0].Name, "K1        ");
    EXPECT_EQ(chambers[1].Name, "A.1       ");
    EXPECT_EQ(chambers[1].Background, 0.0f);
    EXPECT_EQ(chambers[1].Efficiency, 0.0f);
    EXPECT_EQ(chambers[1].DateText, kBlankDate);
    EXPECT_EQ(chambers[1].BackgroundSeconds, 0);
    // storedCount is the count field written into komory.cfg, which must match the two remaining
    // chambers.
    EXPECT_EQ(parseChamberFile(readFile(cfg())).storedCount, 2);
}

TEST_F(ChamberListTest, RemoveKeepsTheOnlyChamberAndHonoursNo) {
    ChamberList list(t.ctx);
    t.op.queueAnswer(Answer::No);
    list.press(ListButton::Remove);
    EXPECT_EQ(list.rowCount(), 4);

    // The last row: nothing moves, the list gets shorter.
    list.setCurrent(3, 1);
    t.op.queueAnswer(Answer::Yes);
    list.press(ListButton::Remove);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(2, 1), "K2        ");

    t.ctx.chambers.Chambers.resize(1);
    t.ctx.chambers.ChamberCount = 1;
    ChamberList single(t.ctx);
    t.op.queueAnswer(Answer::Yes);
    // A list with a single chamber keeps it even after Yes, and the registry still holds one
    // chamber.
    single.press(ListButton::Remove);
    EXPECT_EQ(single.rowCount(), 2);
    EXPECT_EQ(single.cell(1, 1), "K1        ");
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 1);
    ASSERT_EQ(t.ctx.chambers.Chambers.size(), 1u);
}

TEST_F(ChamberListTest, OkReadsTheGridIntoTheRegistryAndSavesIt) {
    ChamberList list(t.ctx);
    int changes = 0;
    list.chambersChanged = [&] { ++changes; };
    edit(list, 1, 1, QStringLiteral("K9"));
    edit(list, 1, 3, QStringLiteral("1,5E-03"));
    // Text after the sixteen date characters is dropped on saving.
    edit(list, 1, 4, QStringLiteral("05.03.2024 08:07 and more"));
    struct Case {
        QString text;
        float background;
        std::int16_t seconds;
    };
    // Each text is read as counts, a slash, then seconds rounded half to even. "12/2,5" gives 2 s
    // and "7/3.5" gives 4 s. Blanks and a trailing unit are ignored. Without a slash, "250" gives
    // 0 counts over 1 s, and a lone "/" gives 0 over 0 s.
    const Case cases[] = {
        {"25,5/60", 25.5f, 60}, {"250", 0.0f, 1},          {"12/2,5", 12.0f, 2},
        {"7/3.5", 7.0f, 4},     {" 10 / 20 s", 10.0f, 20}, {"/", 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        edit(list, 2, 2, c.text);
        // The same list is pressed Ok several times; each press saves the whole grid and raises
        // chambersChanged once.
        ASSERT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
        const ChamberRecord& k = t.ctx.chambers.Chambers[1];
        EXPECT_EQ(k.Background, c.background);
        EXPECT_EQ(k.BackgroundSeconds, c.seconds);
    }
    const ChamberRecord& first = t.ctx.chambers.Chambers[0];
    // The edited name is padded to ten characters when read into the registry.
    EXPECT_EQ(first.Name, "K9        ");
    EXPECT_EQ(first.Efficiency, 1.5e-3f);
    EXPECT_EQ(first.DateText, "05.03.2024 08:07");
    EXPECT_EQ(first.Background, 250.0f);
    EXPECT_EQ(first.BackgroundSeconds, 3600);
    EXPECT_EQ(changes, int(std::size(cases)));
    EXPECT_TRUE(t.op.messages.empty());

    // What was saved is what the registry holds.
    const ChamberFileContents saved = parseChamberFile(readFile(cfg()));
    EXPECT_EQ(saved.storedCount, 3);
    ASSERT_EQ(saved.records.size(), 3u);
    EXPECT_EQ(saved.records[0].Name, "K9        ");
    EXPECT_EQ(saved.records[1].BackgroundSeconds, 0);
    EXPECT_EQ(saved.records[2].Name, "A.1       ");
    // The saved record file replaces the name's dot with an underscore.
    EXPECT_TRUE(QFile::exists(t.path(QStringLiteral("UCI/A_1       .UCI"))));
}

TEST_F(ChamberListTest, OkRefusesValuesThatDoNotFitAndKeepsTheWindow) {
    struct Case {
        int column;
        QString text;
        QString message;
    };
    // Seconds must fit a 16-bit signed value: 40000 is too large, and -32768,6 rounds to -32769,
    // below the minimum. Counts or efficiency of 1e60 do not fit a float. The message names the
    // grid row and repeats the text as typed.
    const Case cases[] = {
        {2, "10/40000", "Chybná hodnota doby pozadí v řádku 2 : 10/40000"},
        {2, "10/-32768,6", "Chybná hodnota doby pozadí v řádku 2 : 10/-32768,6"},
        {2, "1e60/10", "Chybná hodnota pozadí v řádku 2 : 1e60/10"},
        {3, "1e60", "Chybná hodnota účinnosti v řádku 2 : 1e60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        t.op.messages.clear();
        ChamberList list(t.ctx);
        bool changed = false;
        list.chambersChanged = [&] { changed = true; };
        edit(list, 1, 1, QStringLiteral("new name"));
        edit(list, 2, c.column, c.text);

        EXPECT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Stay);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, c.message);
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        EXPECT_FALSE(changed);
        // Refusal happens before anything is applied, so the valid name edit on row 1 does not
        // reach the registry either.
        EXPECT_EQ(t.ctx.chambers.Chambers[0].Name, "K1        ");
        EXPECT_EQ(list.cell(2, c.column), c.text);
        EXPECT_FALSE(QFile::exists(cfg()));
    }
}

TEST_F(ChamberListTest, OkWithAFailedSaveKeepsTheWindowAndTheRegistry) {
    ChamberList list(t.ctx);
    bool changed = false;
    list.chambersChanged = [&] { changed = true; };
    edit(list, 1, 2, QStringLiteral("1/1"));
    // "a/b" is refused as a file name when the record files are written. The message shows the
    // name padded to ten characters, and the whole save is abandoned.
    edit(list, 2, 1, QStringLiteral("a/b"));

    EXPECT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Stay);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, paths::refusedMessage(QStringLiteral("a/b       ")));
    EXPECT_FALSE(changed);
    // The registry keeps the old background even though row 1's "1/1" edit was valid on its own.
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 250.0f);
    EXPECT_EQ(t.ctx.chambers.Chambers[1].Name, "K2        ");
    EXPECT_EQ(list.cell(2, 1), "a/b");
    EXPECT_FALSE(QFile::exists(cfg()));
}

// A new chamber row left without a name used to be saved as ten blanks, with
// a record file "UCI/          .UCI" named by them.
TEST_F(ChamberListTest, OkWithANewRowLeftWithoutANameSavesNothing) {
    ChamberList list(t.ctx);
    t.op.queueInput(QStringLiteral("4"));
    list.press(ListButton::Count);
    // Count 4 adds a fourth row; it gets an efficiency but no name.
    edit(list, 4, 3, QStringLiteral("0,5"));  // filled in, but not named

    EXPECT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Stay);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              "Komora v riadku 4 nemá číslo. Vyplňte stĺpec \"Číslo komory\" alebo riadok zrušte "
              "tlačidlom \"Zrušiť\". Nič nebolo uložené.");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(cfg()));
    // The check for the unnamed row comes before any writing, so not even the record directory is
    // created.
    EXPECT_FALSE(QDir(t.path(QStringLiteral("UCI"))).exists());

    // Named, the row saves like any other.
    edit(list, 4, 1, QStringLiteral("K4"));
    EXPECT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
    EXPECT_TRUE(QFile::exists(t.path(QStringLiteral("UCI/K4        .UCI"))));
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("UCI/          .UCI"))));
}

// "Počet", "Zrušiť" and cell edits closed without "Ok" leave the registry as
// it was. A raised count used to stay in the registry as blank chambers, and
// the next save of another chamber's efficiency wrote them to komory.cfg.
TEST_F(ChamberListTest, CloseWithoutOkLeavesTheRegistryAsItWas) {
    const std::vector<ChamberRecord> before = t.ctx.chambers.Chambers;
    // Compares only the count, names and efficiencies; each case must leave these exactly as the
    // fixture set them.
    const auto sameAsBefore = [&] {
        ASSERT_EQ(t.ctx.chambers.ChamberCount, 3);
        ASSERT_EQ(t.ctx.chambers.Chambers.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(t.ctx.chambers.Chambers[i].Name, before[i].Name);
            EXPECT_EQ(t.ctx.chambers.Chambers[i].Efficiency, before[i].Efficiency);
        }
    };
    struct Case {
        const char* what;
        std::function<void(ChamberList&)> act;
    };
    const Case cases[] = {
        {"count raised",
         [&](ChamberList& l) {
             t.op.queueInput(QStringLiteral("5"));
             l.press(ListButton::Count);
         }},
        {"count lowered",
         [&](ChamberList& l) {
             t.op.queueInput(QStringLiteral("1"));
             l.press(ListButton::Count);
         }},
        {"row removed",
         [&](ChamberList& l) {
             l.setCurrent(2, 1);
             t.op.queueAnswer(Answer::Yes);
             l.press(ListButton::Remove);
         }},
        {"cell edited", [&](ChamberList& l) { edit(l, 1, 1, QStringLiteral("lost")); }},
    };
    // Each case opens a fresh list on the same context and closes it with Close, which must
    // neither write komory.cfg nor touch the registry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChamberList list(t.ctx);
        c.act(list);
        EXPECT_EQ(list.press(ListButton::Close).outcome, ListOutcome::Close);
        EXPECT_FALSE(QFile::exists(cfg()));
        sameAsBefore();
    }
    // A list opened afterwards shows the registry, not the closed list's rows.
    EXPECT_EQ(ChamberList(t.ctx).rowCount(), 4);
}

// The day's path to a blank chamber in komory.cfg: "Počet" 3 over two chambers,
// "Zavrieť", then an efficiency accepted for K1 in "Analýza".
TEST_F(MorvikChamberListTest, ACountClosedWithoutOkNeverReachesKomoryCfg) {
    // The registry is cut to K1 and K2 before the list opens, so the raised count of 3 exists only
    // in the closed list.
    t.ctx.chambers.Chambers.resize(2);
    t.ctx.chambers.ChamberCount = 2;
    ChamberList list(t.ctx);
    t.op.queueInput(QStringLiteral("3"));
    list.press(ListButton::Count);
    ASSERT_EQ(list.press(ListButton::Close).outcome, ListOutcome::Close);

    t.op.queueAnswer(Answer::Yes);
    // Accepting an efficiency for K1 saves the registry. The file must then hold exactly the two
    // real chambers, with K1's new efficiency.
    OfferEfficiency(t.ctx, QStringLiteral("K1        "), QStringLiteral("0,5"), 0.5f,
                    QStringLiteral("05.03.2024 08:07"), {QStringLiteral("unknown")});

    EXPECT_EQ(t.op.messages.size(), 1u);  // the offer only
    const ChamberFileContents saved = parseChamberFile(readFile(cfg()));
    EXPECT_EQ(saved.storedCount, 2);
    ASSERT_EQ(saved.records.size(), 2u);
    EXPECT_EQ(saved.records[0].Name, "K1        ");
    EXPECT_EQ(saved.records[0].Efficiency, 0.5f);
    EXPECT_EQ(saved.records[1].Name, "K2        ");
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 2);
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("UCI/          .UCI"))));
}

// ---- the registry changing while the list is open ---------------------------

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// What another part of the program does when it stores a chamber's values:
// the registry in memory, then komory.cfg.
void storeBackground(Context& ctx, int chamber, float counts, std::int16_t seconds) {
    // The chamber number is 1-based. The record is changed in memory and saved at once, as another
    // window storing a background would do, while the list stays open.
    ChamberRecord& c = ctx.chambers.Chambers[size_t(chamber - 1)];
    c.Background = counts;
    c.BackgroundSeconds = seconds;
    c.DateText = QStringLiteral("06.03.2024 09:00");
    ASSERT_TRUE(SaveChambers(ctx));
}

// An "Ok" used to write every value back through its displayed text: an
// efficiency rounded to 7 digits changed its stored bits, a background of
// 12.5 counts became 13.
TEST_F(ChamberListTest, OkKeepsTheStoredBitsOfValuesNobodyChanged) {
    t.ctx.chambers.Chambers[1].Efficiency = 0.399941921f;
    ChamberList list(t.ctx);
    // 0.399941921f is shown with seven digits as "0,3999419"; reading that text back would give a
    // different float, which is why untouched cells must keep their stored value.
    ASSERT_EQ(list.cell(2, 3), "0,3999419");
    ASSERT_EQ(list.cell(2, 2), "13/60");
    edit(list, 1, 4, QStringLiteral("07.03.2024 10:00"));
    // The editor opened and closed on its own text changes nothing either.
    list.setCurrent(2, 3);
    list.beginEdit();
    // Committing the editor's own proposal leaves the cell unmarked, so it is saved from the
    // registry and not from its text.
    list.commitEdit(list.editorText());
    EXPECT_FALSE(list.isChanged(2, 3));

    ASSERT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
    const ChamberFileContents saved = parseChamberFile(readFile(cfg()));
    ASSERT_EQ(saved.records.size(), 3u);
    EXPECT_EQ(saved.records[0].DateText, "07.03.2024 10:00");
    EXPECT_EQ(bitsOf(saved.records[1].Efficiency), bitsOf(0.399941921f));
    EXPECT_EQ(bitsOf(saved.records[1].Background), bitsOf(12.5f));
    EXPECT_EQ(saved.records[1].BackgroundSeconds, 60);
    EXPECT_TRUE(t.op.messages.empty());
}

// The day's path, in both programs: the list stays open while a standard's
// efficiency is accepted, then "Ok". The list showed the old 1.5 and "Ok"
// wrote it back over the accepted 18.73.
TEST(ChamberListFollowsTheRegistry, AnAcceptedEfficiencyIsShownAndKeptByOk) {
    // Both variants run the same path: a list open on two chambers, an efficiency accepted for K1
    // through OfferEfficiency, then Ok.
    for (const Variant* variant : {&zelvanVariant(), &morvikVariant()}) {
        SCOPED_TRACE(variant->title.toStdString());
        TestContext t(*variant);
        t.ctx.chambers.Chambers = {
            {QStringLiteral("K1        "), 250.0f, 1.5f, QStringLiteral("01.02.2023 10:30"), 3600},
            {QStringLiteral("K2        "), 12.5f, 0.399941921f, QStringLiteral("02.03.2023 11:45"),
             60}};
        t.ctx.chambers.ChamberCount = 2;
        ChamberList list(t.ctx);
        std::vector<std::pair<int, int>> shown;
        list.cellChanged = [&](int r, int c) { shown.emplace_back(r, c); };
        ASSERT_EQ(list.cell(1, 3), "1,5");

        t.op.queueAnswer(Answer::Yes);
        OfferEfficiency(t.ctx, QStringLiteral("K1        "), QStringLiteral("18,73"), 18.73f,
                        QStringLiteral("05.03.2024 08:07"), {QStringLiteral("unknown")});
        EXPECT_EQ(list.cell(1, 3), "18,73");
        EXPECT_EQ(list.cell(1, 4), "05.03.2024 08:07");
        // The accepted efficiency and its date reach the open list as two cellChanged
        // notifications. They are not marked as the person's changes, so Ok saves them as they
        // stand.
        EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}}));
        EXPECT_FALSE(list.isChanged(1, 3));

        ASSERT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
        EXPECT_EQ(t.op.messages.size(), 1u);  // the offer only
        const ChamberFileContents saved =
            parseChamberFile(readFile(t.path(QStringLiteral("komory.cfg"))));
        ASSERT_EQ(saved.records.size(), 2u);
        EXPECT_EQ(saved.records[0].Efficiency, 18.73f);
        EXPECT_EQ(saved.records[0].DateText, "05.03.2024 08:07");
        EXPECT_EQ(bitsOf(saved.records[1].Efficiency), bitsOf(0.399941921f));
        EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 18.73f);
    }
}

// The person's own texts stay; the cells around them follow the registry,
// and "Ok" puts the person's changes over what the registry holds then.
TEST_F(ChamberListTest, ChangedCellsStayWhileTheOthersFollowTheRegistry) {
    ChamberList list(t.ctx);
    edit(list, 2, 3, QStringLiteral("0,07"));
    // The background of K1 changes in the registry while the list has an unsaved efficiency edit
    // for K2. The untouched K1 cell follows and K2's edit stays.
    storeBackground(t.ctx, 1, 300.0f, 1800);
    EXPECT_EQ(list.cell(1, 2), "300/1800");
    EXPECT_EQ(list.cell(2, 3), "0,07");
    EXPECT_TRUE(list.isChanged(2, 3));
    EXPECT_FALSE(list.isChanged(1, 2));

    // A chamber changed on the list's side only: no question.
    ASSERT_EQ(list.press(ListButton::Ok).outcome, ListOutcome::Close);
    EXPECT_TRUE(t.op.messages.empty());
    const ChamberFileContents saved = parseChamberFile(readFile(cfg()));
    ASSERT_EQ(saved.records.size(), 3u);
    EXPECT_EQ(saved.records[0].Background, 300.0f);
    EXPECT_EQ(saved.records[0].BackgroundSeconds, 1800);
    EXPECT_EQ(saved.records[1].Efficiency, 0.07f);
    EXPECT_EQ(saved.records[1].Background, 12.5f);
}

// A chamber changed in the list and stored elsewhere meanwhile is never
// overwritten without a question; the answer says whose values stay.
TEST_F(ChamberListTest, AChamberChangedOnBothSidesIsAskedAbout) {
    struct Case {
        Answer answer;
        ListOutcome outcome;
        float savedBackground;     // 0 for no save
        QString listedEfficiency;  // after the answer
    };
    // Yes keeps the list's efficiency over the stored one, still taking the stored background of
    // 300. No takes the stored values and shows them in the list. Cancel keeps the window open,
    // the list's text and the file as stored.
    const Case cases[] = {
        {Answer::Yes, ListOutcome::Close, 300.0f, "0,5"},
        {Answer::No, ListOutcome::Close, 300.0f, "0,125"},
        {Answer::Cancel, ListOutcome::Stay, 0.0f, "0,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        TestContext tc;
        tc.ctx.chambers = t.ctx.chambers;
        ChamberList list(tc.ctx);
        edit(list, 1, 3, QStringLiteral("0,5"));
        storeBackground(tc.ctx, 1, 300.0f, 1800);
        // The file as written by the other side, which Cancel must leave byte for byte.
        const QByteArray stored = readFile(tc.path(QStringLiteral("komory.cfg")));

        tc.op.queueAnswer(c.answer);
        EXPECT_EQ(list.press(ListButton::Ok).outcome, c.outcome);
        ASSERT_EQ(tc.op.messages.size(), 1u);
        const MessageBox& box = tc.op.messages[0];
        EXPECT_EQ(box.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(box.defaultButton, Answer::Cancel);
        EXPECT_EQ(box.icon, Icon::Question);
        EXPECT_EQ(box.title, "Dotaz");
        // The question names the chamber and shows both sets of values, with the name without its
        // padding. The list's line still shows the stored background because the list never edited
        // it.
        EXPECT_TRUE(box.text.startsWith("Hodnoty komory K1 sa medzitým uložili inde."))
            << box.text.toStdString();
        EXPECT_TRUE(
            box.text.contains("Uložené: Číslo komory: K1, Pozadí/t [Imp/s]: 300/1800, "
                              "Účinnost [1/(Bq.s)]: 0,125, Datum stanovení: 06.03.2024 09:00"))
            << box.text.toStdString();
        EXPECT_TRUE(
            box.text.contains("V tomto zozname: Číslo komory: K1, Pozadí/t [Imp/s]: "
                              "300/1800, Účinnost [1/(Bq.s)]: 0,5"))
            << box.text.toStdString();
        EXPECT_EQ(list.cell(1, 3), c.listedEfficiency);

        const QByteArray now = readFile(tc.path(QStringLiteral("komory.cfg")));
        if (c.outcome == ListOutcome::Stay) {
            EXPECT_EQ(now, stored);
            continue;
        }
        const ChamberFileContents saved = parseChamberFile(now);
        EXPECT_EQ(saved.records[0].Background, c.savedBackground);
        EXPECT_EQ(saved.records[0].Efficiency, c.answer == Answer::Yes ? 0.5f : 0.125f);
    }
}

// Another list's "Ok": a list without changes of its own shows the new list
// of chambers; one with changes asks before saving over it.
TEST_F(ChamberListTest, AnotherListsSaveIsFollowedOrAskedAbout) {
    ChamberList mine(t.ctx);
    {
        // The other list removes K2 and saves. mine has no edits, so it takes the new list of
        // chambers and shows A.1 in row 2.
        ChamberList other(t.ctx);
        other.setCurrent(2, 1);
        t.op.queueAnswer(Answer::Yes);
        other.press(ListButton::Remove);
        ASSERT_EQ(other.press(ListButton::Ok).outcome, ListOutcome::Close);
    }
    ASSERT_EQ(mine.rowCount(), 3);
    EXPECT_EQ(mine.cell(2, 1), "A.1       ");

    struct Case {
        Answer answer;
        QString rename;  // what the other list names chamber 2
        QString listed;  // chamber 2 in this list meanwhile
        ListOutcome outcome;
        std::vector<QString> names;  // in komory.cfg afterwards
    };
    // The cases run in order on one context: the No case leaves K7 stored as chamber 2, which is
    // what the Yes case's list then shows. With Yes the list saves its own grid, so the other
    // list's K8 is overwritten by K7.
    const Case cases[] = {
        {Answer::No, "K7", "A.1       ", ListOutcome::Stay, {"K1        ", "K7        "}},
        {Answer::Yes, "K8", "K7        ", ListOutcome::Close, {"K1        ", "K7        "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        t.op.messages.clear();
        ChamberList list(t.ctx);
        edit(list, 1, 4, QStringLiteral("08.03.2024 12:00"));
        {
            ChamberList other(t.ctx);
            edit(other, 2, 1, c.rename);
            ASSERT_EQ(other.press(ListButton::Ok).outcome, ListOutcome::Close);
        }
        // The rename is not taken into a list with changes before "Ok" asks.
        EXPECT_EQ(list.cell(2, 1), c.listed);
        t.op.queueAnswer(c.answer);
        EXPECT_EQ(list.press(ListButton::Ok).outcome, c.outcome);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_TRUE(t.op.messages[0].text.startsWith("Zoznam komôr medzitým uložilo iné okno"));
        // The question defaults to No, which keeps what the other window stored.
        EXPECT_EQ(t.op.messages[0].defaultButton, Answer::No);

        const ChamberFileContents saved = parseChamberFile(readFile(cfg()));
        std::vector<QString> names;
        for (const ChamberRecord& r : saved.records) names.push_back(r.Name);
        EXPECT_EQ(names, c.names);
        if (c.answer == Answer::No) {
            // The list now shows what is stored, without the date it was given.
            EXPECT_EQ(list.cell(2, 1), "K7        ");
            // After No the list reloads the stored chambers, and its own date edit for row 1 is
            // lost.
            EXPECT_EQ(list.cell(1, 4), "01.02.2023 10:30");
        } else {
            EXPECT_EQ(saved.records[0].DateText, "08.03.2024 12:00");
        }
    }
}

TEST_F(ChamberListTest, DataOpensTheHistoryOfTheCurrentRowsRecordFile) {
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("UCI")));
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("POZ")));
    writeFile(t.path(QStringLiteral("UCI/K2        .UCI")), {});
    writeFile(t.path(QStringLiteral("POZ/K2        .POZ")), {});
    // The record files keep the dot; only SaveChambers' file has underscores.
    writeFile(t.path(QStringLiteral("UCI/A_1       .UCI")), {});
    ChamberList list(t.ctx);

    list.setCurrent(2, 3);
    // The data buttons open the record file of the current row's chamber and move the cursor to
    // the name column.
    const ButtonResult u = list.press(ListButton::EfficiencyData);
    EXPECT_EQ(list.currentColumn(), 1);
    ASSERT_TRUE(u.history);
    EXPECT_EQ(u.history->kind, HistoryRequest::Kind::Efficiency);
    EXPECT_EQ(u.history->path, t.path(QStringLiteral("UCI/K2        .UCI")));
    EXPECT_EQ(u.history->caption, "Hodnoty účinnosti : K2        ");

    const ButtonResult p = list.press(ListButton::BackgroundData);
    ASSERT_TRUE(p.history);
    EXPECT_EQ(p.history->kind, HistoryRequest::Kind::Background);
    EXPECT_EQ(p.history->path, t.path(QStringLiteral("POZ/K2        .POZ")));
    EXPECT_EQ(p.history->caption, "Hodnoty pozadi : K2        ");
    EXPECT_TRUE(t.op.messages.empty());

    // A.1's record file is looked up with the dot, and only the underscore file exists, so the
    // button reports that the file cannot be loaded and returns no history.
    list.setCurrent(3, 2);
    EXPECT_FALSE(list.press(ListButton::EfficiencyData).history);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              "Soubor " + t.path(QStringLiteral("UCI/A.1       .UCI")) + " nelze načíst !");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);

    // A name that would leave the data directory is refused by the path check, and the second
    // message carries its refusal text.
    edit(list, 3, 1, QStringLiteral("../x"));
    EXPECT_FALSE(list.press(ListButton::BackgroundData).history);
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.op.messages[1].text, paths::refusedMessage(QStringLiteral("../x")));
}

TEST_F(MorvikChamberListTest, DataPDoesNothing) {
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("POZ")));
    writeFile(t.path(QStringLiteral("POZ/K1        .POZ")), {});
    // In the morvik variant the background-data button returns no history and shows no message
    // even though the file exists, and the cursor stays in its column.
    ChamberList list(t.ctx);
    list.setCurrent(1, 3);
    EXPECT_FALSE(list.press(ListButton::BackgroundData).history);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(list.currentColumn(), 3);
}

}  // namespace
}  // namespace rad
