// The statistical constants `Stati`: the lists' texts, where opening leaves
// the lists and boxes, the pending choices, and what "&Uložit" stores.

#include "analysis/statistical_constants.h"

#include "core/settings_file.h"
#include "support/test_context.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;

// Byte offset of the NVA constant in the settings file; the NDA constant follows right after it, 4
// bytes on, one single-precision value each. The tests check the same offsets in both the 150-byte
// zelvan.cfg and the 158-byte morvik.cfg.
constexpr int kNvaOffset = 136;
constexpr int kNdaOffset = 140;
// The quantiles as the settings file holds them: IEEE 754 single, little-endian.
const QByteArray k2326 = bytes({0x2f, 0xdd, 0x14, 0x40});
const QByteArray k1645 = bytes({0x5c, 0x8f, 0xd2, 0x3f});
const QByteArray k1282 = bytes({0x93, 0x18, 0xa4, 0x3f});

// Levels 1 to 3 are the rows under each list's header. Their texts are padded with spaces to ten
// characters, and the quantile column starts with its header "u" followed by one quantile per
// level, in the same row order.
TEST(StatisticalConstantsTexts, ListsAndQuantileColumn) {
    EXPECT_EQ(stati::caption(), QStringLiteral("Konstanty pro výpočet A, NVA a NDA"));
    EXPECT_EQ(stati::listHeader(stati::NvaList), QStringLiteral("1-a       "));
    EXPECT_EQ(stati::listHeader(stati::NdaList), QStringLiteral("1-b       "));
    EXPECT_EQ(stati::levelText(1, u','), QStringLiteral("0,99      "));
    EXPECT_EQ(stati::levelText(2, u','), QStringLiteral("0,95      "));
    EXPECT_EQ(stati::levelText(3, u','), QStringLiteral("0,90      "));
    EXPECT_EQ(stati::quantileLabels(u','), (QStringList{"u", "2,326", "1,645", "1,282"}));
    EXPECT_EQ(stati::saveButtonText(), QStringLiteral("&Uložit"));
    EXPECT_EQ(stati::closeButtonText(), QStringLiteral("&Zavřít"));
}

// The levels and quantiles take the separator the boxes take, so that one
// window shows one decimal mark.
TEST(StatisticalConstantsTexts, LevelsAndQuantilesUseTheProgramsDecimalSeparator) {
    EXPECT_EQ(stati::levelText(1, u'.'), QStringLiteral("0.99      "));
    EXPECT_EQ(stati::levelText(2, u'.'), QStringLiteral("0.95      "));
    EXPECT_EQ(stati::levelText(3, u'.'), QStringLiteral("0.90      "));
    // Level 0 is the header row, so it has no level text.
    EXPECT_EQ(stati::levelText(0, u'.'), QString());
    EXPECT_EQ(stati::quantileLabels(u'.'), (QStringList{"u", "2.326", "1.645", "1.282"}));
}

// Each case gives the stored constants, the rows the two lists stand on, the box texts and the
// pending choices. A stored value that equals a level's quantile puts its list on that row. Any
// other value leaves the list on row 3, whose quantile becomes the pending choice.
TEST(StatisticalConstantsOpening, ListsStandOnTheStoredConstantsRows) {
    struct Case {
        float nva, nda;
        int nvaRow, ndaRow;
        const char* nvaBox;
        const char* ndaBox;
        float nvaPending, ndaPending;
    };
    // The smallest float above 2.326f still prints as 2,326 with three decimals, but it is not
    // equal to any level's quantile.
    const float justAbove2326 = std::nextafter(2.326f, 3.0f);
    const Case cases[] = {
        {2.326f, 1.645f, 1, 2, "2,326", "1,645", 2.326f, 1.645f},
        {1.282f, 1.282f, 3, 3, "1,282", "1,282", 1.282f, 1.282f},
        // A new settings file: nothing moves, the boxes keep the stored zeros.
        {0.0f, 0.0f, 3, 3, "0,000", "0,000", 1.282f, 1.282f},
        // One list moving shows both pending choices.
        {0.0f, 1.645f, 3, 2, "1,282", "1,645", 1.282f, 1.645f},
        {2.326f, 0.0f, 1, 3, "2,326", "1,282", 2.326f, 1.282f},
        // Compared in single precision: the next float up is no level.
        {justAbove2326, 5.0f, 3, 3, "2,326", "5,000", 1.282f, 1.282f},
    };
    // A fresh context for each case, so no settings file or state carries over from the case
    // before.
    for (const Case& c : cases) {
        TestContext t;
        t.ctx.state.StatConstNva = c.nva;
        t.ctx.state.StatConstNda = c.nda;
        StatisticalConstants s(t.ctx);
        s.open();
        // Names the stored pair in any failure message, since all cases share the same assertions.
        SCOPED_TRACE(testing::Message() << c.nva << " " << c.nda);
        EXPECT_EQ(s.currentRow(stati::NvaList), c.nvaRow);
        EXPECT_EQ(s.currentRow(stati::NdaList), c.ndaRow);
        EXPECT_EQ(s.box(stati::NvaList), QString::fromUtf8(c.nvaBox));
        EXPECT_EQ(s.box(stati::NdaList), QString::fromUtf8(c.ndaBox));
        // When neither list moves, the pending choice is still row 3's quantile, even though the
        // box shows the stored value.
        EXPECT_EQ(s.pendingChoice(stati::NvaList), c.nvaPending);
        EXPECT_EQ(s.pendingChoice(stati::NdaList), c.ndaPending);
        // Opening changes nothing stored.
        EXPECT_EQ(t.ctx.state.StatConstNva, c.nva);
        EXPECT_EQ(t.ctx.state.StatConstNda, c.nda);
        // Opening must not create the settings file, even when the stored constants are zero.
        EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("zelvan.cfg"))));
    }
}

// The context's regional separator is the point here, so both boxes print with a point instead of
// the comma used elsewhere.
TEST(StatisticalConstantsOpening, BoxesUseTheRegionalSeparator) {
    TestContext t(zelvanVariant(), QLatin1Char('.'));
    t.ctx.state.StatConstNva = 2.326f;
    t.ctx.state.StatConstNda = 1.645f;
    StatisticalConstants s(t.ctx);
    s.open();
    EXPECT_EQ(s.box(stati::NvaList), QStringLiteral("2.326"));
    EXPECT_EQ(s.box(stati::NdaList), QStringLiteral("1.645"));
}

// A move counts only if it changes the current row. The first move switches both boxes from the
// stored values to the pending choices.
TEST(StatisticalConstantsChoice, MovingARowSetsItsPendingChoiceAndShowsBoth) {
    TestContext t;
    StatisticalConstants s(t.ctx);
    s.open();  // constants 0: both boxes read 0,000

    // A move to row 0 or to the row already current is ignored, so the boxes still show the stored
    // zeros.
    s.moveCurrentRow(stati::NdaList, 0);  // the header row
    s.moveCurrentRow(stati::NdaList, 3);  // already current
    EXPECT_EQ(s.box(stati::NvaList), QStringLiteral("0,000"));
    EXPECT_EQ(s.box(stati::NdaList), QStringLiteral("0,000"));

    // After this first real move the NDA box shows 1,282, which is row 3's pending quantile, and
    // no longer the stored zero.
    s.moveCurrentRow(stati::NvaList, 1);
    EXPECT_EQ(s.currentRow(stati::NvaList), 1);
    EXPECT_EQ(s.pendingChoice(stati::NvaList), 2.326f);
    EXPECT_EQ(s.box(stati::NvaList), QStringLiteral("2,326"));
    EXPECT_EQ(s.box(stati::NdaList), QStringLiteral("1,282"));

    s.moveCurrentRow(stati::NdaList, 2);
    // Row 0 is refused again, so the NVA list stays on row 1.
    s.moveCurrentRow(stati::NvaList, 0);
    EXPECT_EQ(s.currentRow(stati::NvaList), 1);
    EXPECT_EQ(s.pendingChoice(stati::NvaList), 2.326f);
    EXPECT_EQ(s.pendingChoice(stati::NdaList), 1.645f);
    EXPECT_EQ(s.box(stati::NdaList), QStringLiteral("1,645"));
    // Moving rows only changes the pending choices; the stored constants change only on save.
    EXPECT_EQ(t.ctx.state.StatConstNva, 0.0f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 0.0f);
}

// Save copies both pending choices into the state and writes the whole settings file. Here NVA
// moves to row 1 and NDA to row 2, giving 2.326 and 1.645.
TEST(StatisticalConstantsSave, StoresThePendingChoicesAndWritesTheSettingsFile) {
    TestContext t;
    t.ctx.state.StatConstNva = 1.282f;
    t.ctx.state.StatConstNda = 1.282f;
    t.ctx.state.RowCount = 12;
    StatisticalConstants s(t.ctx);
    s.open();
    s.moveCurrentRow(stati::NvaList, 1);
    s.moveCurrentRow(stati::NdaList, 2);
    ASSERT_TRUE(s.save());

    EXPECT_EQ(t.ctx.state.StatConstNva, 2.326f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 1.645f);
    const QByteArray cfg = readFile(t.path(QStringLiteral("zelvan.cfg")));
    ASSERT_EQ(cfg.size(), 150);
    EXPECT_EQ(cfg.mid(kNvaOffset, 4), k2326);
    EXPECT_EQ(cfg.mid(kNdaOffset, 4), k1645);
    // RowCount 12 is written little-endian as two bytes at offset 4, which shows that save writes
    // the other fields too.
    EXPECT_EQ(cfg.mid(4, 2), bytes({12, 0}));  // every other field written as it is held
    // The confirmation goes to status slot 1, and no message box is shown.
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do ZELVAN.CFG"));
    EXPECT_TRUE(t.op.messages.empty());
}

// With stored zeros and no moves, both pending choices are row 3's quantile, so saving stores
// 1.282 for both.
TEST(StatisticalConstantsSave, NewSettingsSavedUntouchedStore1282ForBoth) {
    TestContext t;
    StatisticalConstants s(t.ctx);
    s.open();
    ASSERT_TRUE(s.save());
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.282f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 1.282f);
    const QByteArray cfg = readFile(t.path(QStringLiteral("zelvan.cfg")));
    ASSERT_EQ(cfg.size(), 150);
    EXPECT_EQ(cfg.mid(kNvaOffset, 4), k1282);
    EXPECT_EQ(cfg.mid(kNdaOffset, 4), k1282);
}

// A failed write must leave the state as it was and keep the pending choices, so that a later save
// can still store them.
TEST(StatisticalConstantsSave, AFileThatCannotBeWrittenKeepsTheStoredConstants) {
    TestContext t;
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("zelvan.cfg")));
    t.ctx.state.StatConstNva = 1.645f;
    t.ctx.state.StatConstNda = 1.645f;
    StatisticalConstants s(t.ctx);
    s.open();
    s.moveCurrentRow(stati::NvaList, 1);
    s.moveCurrentRow(stati::NdaList, 3);

    EXPECT_FALSE(s.save());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              QStringLiteral("Nastala chyba pri čítaní/zápise do súboru ZELVAN.CFG"));
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.645f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 1.645f);
    // The choices wait for another try.
    EXPECT_EQ(s.pendingChoice(stati::NvaList), 2.326f);
    EXPECT_EQ(s.pendingChoice(stati::NdaList), 1.282f);

    // Once the folder is gone, the same StatisticalConstants object saves its kept choices: NVA
    // 2.326 from row 1 and NDA 1.282 from row 3.
    ASSERT_TRUE(QDir(t.dir.path()).rmdir(QStringLiteral("zelvan.cfg")));
    ASSERT_TRUE(s.save());
    EXPECT_EQ(t.ctx.state.StatConstNva, 2.326f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 1.282f);
}

// The morvik variant writes morvik.cfg, which is 158 bytes, with the constants at the same
// offsets. NVA was never moved, so it keeps row 3's quantile.
TEST(StatisticalConstantsSave, MorvikWritesItsOwnFile) {
    TestContext t(morvikVariant());
    StatisticalConstants s(t.ctx);
    s.open();
    s.moveCurrentRow(stati::NdaList, 1);
    ASSERT_TRUE(s.save());
    const QByteArray cfg = readFile(t.path(QStringLiteral("morvik.cfg")));
    ASSERT_EQ(cfg.size(), 158);
    EXPECT_EQ(cfg.mid(kNvaOffset, 4), k1282);
    EXPECT_EQ(cfg.mid(kNdaOffset, 4), k2326);
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do MORVIK.CFG"));
}

}  // namespace
}  // namespace rad
