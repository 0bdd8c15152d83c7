/*
 * Tests the service-settings form against a 150-byte zelvan.cfg whose fields sit at fixed offsets.
 * Loading shows each field in its display format, and accept() writes the fields back and updates
 * the shared state, both tables and the operator's status and caption. The fixture rewrites the
 * file before every test. TestContext supplies ctx, which the form reads and changes, and op,
 * which records the status lines, caption and message boxes the form produces. Protected fields
 * open only after checkServicePassword() succeeds, while the efficiency grid column follows
 * state.EnteredPassword; reload() refreshes the shown values without touching the file.
 */
#include "chambers/service_settings.h"

#include "core/settings_file.h"
#include "support/byte_fields.h"
#include "support/test_context.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::put;
using test::readFile;
using test::TestContext;
using test::writeFile;

// A zelvan.cfg written by hand from the layout.
QByteArray handWrittenSettings() {
    // All 150 bytes start at zero, so any field not put below loads as zero. RouteCoefficient2 at
    // 108 therefore shows "0", and every row-2 cell shows "0,000".
    QByteArray d(150, '\0');
    // Integers are two-byte and floats four-byte IEEE values, both little-endian, as the binary_io
    // readers expect.
    put(d, 4, bytes({0x0A, 0x00}));                         // RowCount 10
    put(d, 10, bytes({0x00, 0x00, 0x20, 0x40}));            // StandardActivity(1) 2.5
    // StandardNumber is 20 bytes wide and padded with spaces; the load test expects the padding to
    // stay in the grid cell.
    put(d, 14, QByteArray("ETA-1") + QByteArray(15, ' '));  // StandardNumber(1)
    put(d, 34, QByteArray("01.02.2024"));                   // StandardRefDate(1)
    put(d, 44, bytes({0x6F, 0x12, 0x83, 0x3A}));            // StandardEfficiency(1) 0.001
    put(d, 48, bytes({0x00, 0x00, 0x96, 0x43}));            // PlateauLength(1) 300
    put(d, 104, bytes({0x00, 0x00, 0xC0, 0x3F}));           // RouteCoefficient1 1.5
    put(d, 112, bytes({0x00, 0x40, 0x9C, 0x44}));           // HighVoltage1 1250
    put(d, 116, bytes({0x00, 0x00, 0x96, 0x44}));           // HighVoltage2 1200
    put(d, 120, bytes({0x0A, 0x00, 0xC8, 0x00}));           // RoiFrom(1) 10, RoiTo(1) 200
    put(d, 124, bytes({0x05, 0x00, 0xFA, 0x00}));           // plateau window(1) 5..250
    put(d, 128, bytes({0x0B, 0x00, 0xC9, 0x00}));           // RoiFrom(2) 11, RoiTo(2) 201
    put(d, 132, bytes({0x06, 0x00, 0xFB, 0x00}));           // plateau window(2) 6..251
    // All bits set reads as -1, which the form shows as a ticked results-as-NDA box.
    put(d, 144, bytes({0xFF, 0xFF}));                       // ResultsAsNda -1
    put(d, 146, bytes({0xCD, 0xCC, 0xCC, 0x3D}));           // FactorS 0.1
    return d;
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    // Rewriting the file in the constructor gives each test the same bytes, because accept() in an
    // earlier test changes it.
    ServiceSettingsTest() { writeFile(cfg(), handWrittenSettings()); }
    QString cfg() const { return t.path(QStringLiteral("zelvan.cfg")); }
    // Reads the whole file again on each call, so checks made after accept() see what was written.
    QByteArray cfgBytes(qsizetype offset, qsizetype width) const {
        return readFile(cfg()).mid(offset, width);
    }
    // Opens the protected fields with the first service password. An ASSERT failure here ends only
    // this helper, not the calling test.
    void unlock(ServiceSettingsForm& f) {
        f.setPassword(QStringLiteral("BOXEL"));
        ASSERT_TRUE(f.checkServicePassword());
    }

    TestContext t;
};

TEST_F(ServiceSettingsTest, LoadingReadsTheFileAndShowsTheFieldsInTheirFormats) {
    // Seeds the state with a different voltage, so the check proves that the constructor takes the
    // value from the file.
    t.ctx.state.HighVoltage1 = 999;  // replaced by the file's value
    ServiceSettingsForm f(t.ctx);
    EXPECT_EQ(f.highVoltage(0), QStringLiteral("1250"));
    EXPECT_EQ(f.highVoltage(1), QStringLiteral("1200"));
    // Text4: plateau 1 (0, 1), plateau 2 (3, 2), measurement 1 (5, 4), measurement 2 (7, 6).
    const char* bounds[8] = {"5", "250", "251", "6", "200", "10", "201", "11"};
    // Offset 124 holds 5..250, and these land at indexes 0 and 1. Offset 120 holds 10..200, which
    // land to-first at indexes 4 and 5.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.windowBound(i), QString::fromLatin1(bounds[i])) << i;
    // Shown with a decimal comma, so 1.5 becomes "1,5".
    EXPECT_EQ(f.coefficient(0), QStringLiteral("1,5"));
    EXPECT_EQ(f.coefficient(1), QStringLiteral("0"));
    EXPECT_TRUE(f.resultsAsNda());
    // FactorS is shown with four decimals, activity with three ("2,500"), efficiency with four
    // ("0,0010") and plateau length with none ("300").
    EXPECT_EQ(f.factorS(), QStringLiteral("0,1000"));
    // The password field starts empty and the form starts locked.
    EXPECT_EQ(f.password(), QString());
    EXPECT_FALSE(f.protectedFieldsUnlocked());

    // Row 0 holds the headers and column 0 the route names, so grid row 1 is route 1.
    EXPECT_EQ(f.gridCell(0, 4), QStringLiteral("Účinnosť [1/(Bq.s)]"));
    EXPECT_EQ(f.gridCell(1, 0), QStringLiteral("Trasa 1"));
    EXPECT_EQ(f.gridCell(1, 1), QStringLiteral("ETA-1") + QString(15, QLatin1Char(' ')));
    EXPECT_EQ(f.gridCell(1, 2), QStringLiteral("01.02.2024"));
    EXPECT_EQ(f.gridCell(1, 3), QStringLiteral("2,500"));
    EXPECT_EQ(f.gridCell(1, 4), QStringLiteral("0,0010"));
    EXPECT_EQ(f.gridCell(1, 5), QStringLiteral("300"));
    EXPECT_EQ(f.gridCell(2, 3), QStringLiteral("0,000"));
    // The first current cell is the first one outside the fixed row and column.
    EXPECT_EQ(f.currentRow(), 1);
    EXPECT_EQ(f.currentColumn(), 1);
}

TEST_F(ServiceSettingsTest, OkWritesEveryFieldAtItsPosition) {
    ServiceSettingsForm f(t.ctx);
    unlock(f);
    f.setHighVoltage(0, QStringLiteral("1300,5"));
    // A "from" bound below 5 is raised to 5, while a "to" bound keeps what was typed.
    f.setWindowBound(0, QStringLiteral("3"));    // PlateauRoiFrom(1): raised to 5
    f.setWindowBound(1, QStringLiteral("3"));    // PlateauRoiTo(1): taken as it is
    f.setWindowBound(5, QStringLiteral("20"));   // RoiFrom(1)
    // Text that does not parse reads as 0. On a "from" bound that 0 is then raised to 5, as
    // happens to the empty text below.
    f.setWindowBound(6, QStringLiteral("abc"));  // RoiTo(2): reads 0
    f.setWindowBound(7, QStringLiteral(""));     // RoiFrom(2): unreadable, becomes 5
    f.setCoefficient(1, QStringLiteral("-2"));
    f.setResultsAsNda(false);
    f.setFactorS(QStringLiteral("0,5"));
    // Row 2's text fields are cut to their widths: 20 bytes for the number at 60 and 10 for the
    // date at 80.
    f.setGridCell(2, 1, QStringLiteral("A very long standard number"));
    f.setGridCell(2, 2, QStringLiteral("31.12.20245"));
    // Efficiency and plateau slope are checked in the state, because only the state is compared
    // for them here.
    f.setGridCell(2, 4, QStringLiteral("0,0125"));
    // A decimal point is read as well as a comma.
    f.setGridCell(2, 6, QStringLiteral("1.5"));
    f.accept();

    EXPECT_EQ(cfgBytes(112, 4), bytes({0x00, 0x90, 0xA2, 0x44}));  // HighVoltage1 1300.5
    EXPECT_EQ(cfgBytes(116, 4), bytes({0x00, 0x00, 0x96, 0x44}));  // HighVoltage2 unchanged
    EXPECT_EQ(cfgBytes(108, 4), bytes({0x00, 0x00, 0x00, 0xC0}));  // RouteCoefficient2 -2
    // The eight bytes hold the typed 20, the loaded 200, the raised 5 and the typed 3.
    EXPECT_EQ(cfgBytes(120, 8), bytes({0x14, 0, 0xC8, 0, 0x05, 0, 0x03, 0}));
    EXPECT_EQ(cfgBytes(128, 4), bytes({0x05, 0x00, 0x00, 0x00}));  // RoiFrom(2) 5, RoiTo(2) 0
    // Row records are 46 bytes apart: the number moves from 14 in row 1 to 60 in row 2, and the
    // date from 34 to 80.
    EXPECT_EQ(cfgBytes(60, 20), QByteArray("A very long standard"));
    EXPECT_EQ(cfgBytes(80, 10), QByteArray("31.12.2024"));
    EXPECT_EQ(cfgBytes(144, 2), bytes({0x00, 0x00}));              // ResultsAsNda 0
    EXPECT_EQ(cfgBytes(146, 4), bytes({0x00, 0x00, 0x00, 0x3F}));  // FactorS 0.5
    EXPECT_EQ(t.ctx.state.StandardEfficiency[2], 0.0125f);
    EXPECT_EQ(t.ctx.state.PlateauRelSlope[2], 1.5f);
    // The save message goes to status slot 1.
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do ZELVAN.CFG"));

    // The raised first channels show what was saved.
    EXPECT_EQ(f.windowBound(0), QStringLiteral("5"));
    // After accept() the raised bounds show the saved 5, not the text that was typed.
    EXPECT_EQ(f.windowBound(7), QStringLiteral("5"));
    EXPECT_EQ(f.windowBound(1), QStringLiteral("3"));
}

// The header of column 17 in both tables depends only on whether FactorS is zero. Empty text reads
// as 0, and "0.1" with a point reads as 0.1.
TEST_F(ServiceSettingsTest, OkRetitlesColumn17OfBothTablesByFactorS) {
    struct Case {
        const char* s;
        float value;
        const char* header;
    };
    const Case cases[] = {{"0", 0.0f, "NMP [Bq/l]"},
                          {"0,5", 0.5f, "KSN [Bq/l]"},
                          {"0.1", 0.1f, "KSN [Bq/l]"},
                          {"", 0.0f, "NMP [Bq/l]"}};
    for (const Case& c : cases) {
        // Each case loads a fresh form over the file saved by the previous case, and setFactorS
        // replaces the loaded value.
        ServiceSettingsForm f(t.ctx);
        f.setFactorS(QString::fromUtf8(c.s));
        f.accept();
        EXPECT_EQ(t.ctx.state.FactorS, c.value) << c.s;
        EXPECT_EQ(t.ctx.table1.header(17), QString::fromUtf8(c.header)) << c.s;
        EXPECT_EQ(t.ctx.table2.header(17), QString::fromUtf8(c.header)) << c.s;
    }
}

// Each case gives the name held before, the text typed, and the expected name and caption after
// accept(). "probe" goes into DATA with ".rad" added. A different full path typed in DATA keeps
// the held name but still sets the caption. Empty text changes neither the name nor the caption.
TEST_F(ServiceSettingsTest, ResultsNameRule) {
    const QString data = t.path(QStringLiteral("DATA"));
    struct Case {
        QString before;
        QString typed;
        QString after;
        QString caption;  // "" = unchanged
    };
    const QString held = data + QStringLiteral("/old.rad");
    const QString elsewhere = QStringLiteral("/mnt/archive/x.rad");
    const Case cases[] = {
        {QString(), QStringLiteral("probe"), data + QStringLiteral("/probe.rad"),
         QStringLiteral("ZELVAN [") + data + QStringLiteral("/probe.rad") + "]"},
        {held, data + QStringLiteral("/other.rad"), held, QStringLiteral("ZELVAN [") + held + "]"},
        {elsewhere, elsewhere, elsewhere, QStringLiteral("ZELVAN [/mnt/archive/x.rad]")},
        {held, QString(), held, QString()},
    };
    for (const Case& c : cases) {
        t.ctx.state.ResultsFileName = c.before;
        // Clearing the caption makes each case see only the caption set by its own accept().
        t.op.caption.clear();
        ServiceSettingsForm f(t.ctx);
        EXPECT_EQ(f.resultsName(), c.before);
        f.setResultsName(c.typed);
        f.accept();
        EXPECT_EQ(t.ctx.state.ResultsFileName, c.after) << c.typed.toStdString();
        EXPECT_EQ(t.op.caption, c.caption) << c.typed.toStdString();
    }
    // None of these cases raises a message box.
    EXPECT_TRUE(t.op.messages.empty());
}

// A name that climbs out of DATA leaves the held name and the caption as they were and raises
// exactly one warning.
TEST_F(ServiceSettingsTest, AResultsNameThatWouldLeaveTheDataFolderIsRefused) {
    t.ctx.state.ResultsFileName = QStringLiteral("kept");
    ServiceSettingsForm f(t.ctx);
    f.setResultsName(QStringLiteral("../escape"));
    f.accept();
    EXPECT_EQ(t.ctx.state.ResultsFileName, QStringLiteral("kept"));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Pozor"));
    EXPECT_EQ(t.op.caption, QString());
    // The other settings are saved all the same.
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do ZELVAN.CFG"));
}

TEST_F(ServiceSettingsTest, MorvikKeepsTheCaption) {
    // Builds a separate context for this variant; the fixture's context is not used.
    TestContext m(morvikVariant());
    ServiceSettingsForm f(m.ctx);
    f.setResultsName(QStringLiteral("probe"));
    f.accept();
    EXPECT_TRUE(m.ctx.state.ResultsFileName.endsWith(QStringLiteral("/DATA/probe.rad")));
    // The name is still placed in DATA, but this variant leaves the caption unset.
    EXPECT_EQ(m.op.caption, QString());
}

TEST_F(ServiceSettingsTest, ServisUnlocksOnlyForTheFirstPasswordAndRelocksOnAWrongOne) {
    ServiceSettingsForm f(t.ctx);
    // The check is case-sensitive, so the lowercase form fails and reports the wrong-password
    // message with an exclamation icon.
    f.setPassword(QStringLiteral("boxel"));
    EXPECT_FALSE(f.checkServicePassword());
    EXPECT_FALSE(f.protectedFieldsUnlocked());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Heslo je nesprávne zadané."));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);

    // The field keeps only five characters, so the extra one is dropped and what is left matches.
    f.setPassword(QStringLiteral("BOXELX"));  // the field holds 5 characters
    EXPECT_EQ(f.password(), QStringLiteral("BOXEL"));
    EXPECT_TRUE(f.checkServicePassword());
    EXPECT_TRUE(f.protectedFieldsUnlocked());
    // A successful check stores the password in the shared state.
    EXPECT_EQ(t.ctx.state.EnteredPassword, QStringLiteral("BOXEL"));

    // A wrong password locks again and raises a second message.
    f.setPassword(QStringLiteral("vindo"));
    EXPECT_FALSE(f.checkServicePassword());
    EXPECT_FALSE(f.protectedFieldsUnlocked());
    EXPECT_EQ(t.op.messages.size(), 2u);

    // A new load starts locked, though the password stays in force for the run.
    f.setPassword(QStringLiteral("BOXEL"));
    f.checkServicePassword();
    // A new form starts locked even though the state still holds the password.
    ServiceSettingsForm reloaded(t.ctx);
    EXPECT_FALSE(reloaded.protectedFieldsUnlocked());
    EXPECT_EQ(t.ctx.state.EnteredPassword, QStringLiteral("BOXEL"));
}

TEST_F(ServiceSettingsTest, TheEfficiencyColumnNeedsTheSecondPassword) {
    ServiceSettingsForm f(t.ctx);
    // Moves to row 2, tries to open the editor and commits the unchanged text, so the next call
    // starts from a closed editor.
    const auto opens = [&f](int column) {
        f.setCurrent(2, column);
        const bool opened = f.beginEdit();
        if (opened) f.commitEdit(f.editorText());
        return opened;
    };
    // Number, date and activity open without any password; efficiency, plateau length and slope
    // stay closed.
    EXPECT_TRUE(opens(1));
    EXPECT_TRUE(opens(2));
    EXPECT_TRUE(opens(3));
    EXPECT_FALSE(opens(4));
    EXPECT_FALSE(opens(5));
    EXPECT_FALSE(opens(6));

    // Entered in the "&Servis" field: reported wrong for the first lock, yet in force.
    f.setPassword(QStringLiteral("vindo"));
    f.checkServicePassword();
    // Once the second password is in force, only the efficiency column opens; column 5 stays
    // closed.
    EXPECT_TRUE(opens(4));
    EXPECT_FALSE(opens(5));
}

TEST_F(ServiceSettingsTest, TheEditorPutsItsTextIntoTheCellAndDeleteEmptiesAnyCell) {
    ServiceSettingsForm f(t.ctx);
    f.setCurrent(1, 3);
    ASSERT_TRUE(f.beginEdit());
    EXPECT_TRUE(f.editing());
    EXPECT_EQ(f.editorText(), QStringLiteral("2,500"));
    // The cell keeps the committed text as typed ("7,25", not "7,250").
    f.commitEdit(QStringLiteral("7,25"));
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.gridCell(1, 3), QStringLiteral("7,25"));

    f.setCurrent(1, 6);
    // Delete empties column 6, although the editor never opens there.
    f.deleteCurrent();
    EXPECT_EQ(f.gridCell(1, 6), QString());
    // A request for a fixed cell is ignored, and the current cell stays as it was.
    f.setCurrent(0, 0);  // the fixed row and column cannot be current
    EXPECT_EQ(f.currentRow(), 1);
    EXPECT_EQ(f.currentColumn(), 1);
}

TEST_F(ServiceSettingsTest, AWindowBoundAboveTheLastChannelIsRefusedWhenTyped) {
    ServiceSettingsForm f(t.ctx);
    unlock(f);
    // 256 is the highest bound accepted. "2560" and "1e5" are each refused with a warning, and the
    // fields keep 256 and the loaded 251.
    EXPECT_TRUE(f.setWindowBound(4, QStringLiteral("256")));
    EXPECT_FALSE(f.setWindowBound(4, QStringLiteral("2560")));
    EXPECT_FALSE(f.setWindowBound(2, QStringLiteral("1e5")));
    EXPECT_EQ(f.windowBound(4), QStringLiteral("256"));
    EXPECT_EQ(f.windowBound(2), QStringLiteral("251"));
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Pozor"));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
}

TEST(ServiceSettingsCharacters, AcceptsDigitsAndTheFormulaCharacters) {
    // Backspace passes the filter as well, so editing keys are not blocked.
    for (const QChar c : QStringLiteral("0123456789()p=.-\b")) {
        EXPECT_TRUE(ServiceSettingsForm::acceptsCharacter(FilteredField::Channel, c));
        EXPECT_TRUE(ServiceSettingsForm::acceptsCharacter(FilteredField::Voltage, c));
        EXPECT_TRUE(ServiceSettingsForm::acceptsCharacter(FilteredField::FactorS, c));
    }
    // Letters, plus, space, slash, tab and a non-Latin digit are refused; Voltage is checked
    // against only the comma.
    for (const QChar c : QStringLiteral("aPe+ /x\t٣")) {
        EXPECT_FALSE(ServiceSettingsForm::acceptsCharacter(FilteredField::Channel, c))
            << int(c.unicode());
        EXPECT_FALSE(ServiceSettingsForm::acceptsCharacter(FilteredField::FactorS, c))
            << int(c.unicode());
    }
    EXPECT_FALSE(ServiceSettingsForm::acceptsCharacter(FilteredField::Channel, u','));
    EXPECT_FALSE(ServiceSettingsForm::acceptsCharacter(FilteredField::Voltage, u','));
    // A comma passes only for FactorS, so a voltage typed with a comma loses it in the window.
    EXPECT_TRUE(ServiceSettingsForm::acceptsCharacter(FilteredField::FactorS, u','));
}

TEST_F(ServiceSettingsTest, PlateauValuesAreSavedByOkAndDroppedByANewLoad) {
    {
        // The form is destroyed without accept(), as a close does, so the file must stay
        // byte-identical.
        ServiceSettingsForm f(t.ctx);
        f.setHighVoltage(1, QStringLiteral("1111"));
        f.setGridCell(1, 4, QStringLiteral("0,5"));
        f.setGridCell(1, 5, QStringLiteral("250"));
    }  // "&Zavrieť": nothing written
    EXPECT_EQ(readFile(cfg()), handWrittenSettings());

    ServiceSettingsForm again(t.ctx);
    // A new load shows the file's 1200 and drops the unsaved edits.
    EXPECT_EQ(again.highVoltage(1), QStringLiteral("1200"));
    again.setHighVoltage(1, QStringLiteral("1111"));
    again.setGridCell(1, 5, QStringLiteral("250"));
    again.accept();
    // Only accept() writes them: voltage 2 at 116 and plateau length 1 at 48.
    EXPECT_EQ(cfgBytes(116, 4), bytes({0x00, 0xE0, 0x8A, 0x44}));  // 1111
    EXPECT_EQ(cfgBytes(48, 4), bytes({0x00, 0x00, 0x7A, 0x43}));   // 250
}

// What a hidden window shows when it comes back: the settings held now, with
// the lock, the password field and the current cell as they were.
TEST_F(ServiceSettingsTest, ReloadShowsTheHeldSettingsAndKeepsTheLock) {
    ServiceSettingsForm f(t.ctx);
    unlock(f);
    f.setHighVoltage(0, QStringLiteral("984"));
    f.accept();
    // An open editor at (2,3) shows that reload() closes it.
    f.setCurrent(2, 3);
    ASSERT_TRUE(f.beginEdit());

    t.ctx.state.HighVoltage1 = 957;
    t.ctx.state.StandardActivity[2] = 4.25f;
    int changes = 0;
    // reload() calls this callback exactly once.
    f.changed = [&] { ++changes; };
    // reload() takes the values from the state (957 and 4.25) and keeps the lock, the password
    // text and the current cell.
    f.reload();

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.highVoltage(0), QStringLiteral("957"));
    EXPECT_EQ(f.gridCell(2, ServiceSettingsForm::ActivityColumn), QStringLiteral("4,250"));
    EXPECT_FALSE(f.editing());
    EXPECT_TRUE(f.protectedFieldsUnlocked());
    EXPECT_EQ(f.password(), QStringLiteral("BOXEL"));
    EXPECT_EQ(f.currentRow(), 2);
    EXPECT_EQ(f.currentColumn(), 3);
    // Nothing is written by a reload; "&Ok" writes what it shows.
    EXPECT_EQ(cfgBytes(112, 4), bytes({0x00, 0x00, 0x76, 0x44}));  // 984
    f.accept();
    EXPECT_EQ(cfgBytes(112, 4), bytes({0x00, 0x40, 0x6F, 0x44}));  // 957
}

}  // namespace
}  // namespace rad
