/*
 * The program's own commands: new route tables, opening and saving a results file, the exit that
 * asks about unsaved tables, and the toolbar's error box. Each command asks the operator through
 * `ctx.op`, then changes `ctx.state`, the two route tables and the caption, while `ResultsFile`
 * does the reading and writing. The toolbar and menu variants differ in their texts, in whether
 * the file becomes `ResultsFileName`, and in whether the settings are stored. Every return of
 * false leaves the caption as it was.
 */
#include "shell/main_commands.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "output/results_file.h"
#include "output/unsaved_tables.h"
#include "records/context_records.h"
#include "records/settings_records.h"
#include "tables/route_table.h"
#include "tables/route_table_setup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace rad {

namespace {

// Filters are description and pattern pairs joined by "|"; this one has a blank before "(*.*)".
QString kResultsFilter() {
    return QCoreApplication::translate("Shell",
                                       "výsledky merania (*.rad)|*.rad|Všetky súbory (*.*)|*.*");
}
// The menu's open dialog has always written its filter without the blank.
QString kResultsFilterMenuOpen() {
    return QCoreApplication::translate("Shell",
                                       "výsledky merania (*.rad)|*.rad|Všetky súbory(*.*)|*.*");
}
QString kOpenTitle() {
    return QCoreApplication::translate("Shell", "Načítanie dát programu a výsledkov meraní");
}
QString kSaveTitle() {
    return QCoreApplication::translate("Shell", "Uloženie dát programu a výsledkov meraní");
}
// The toolbar and menu questions differ only in the blank before the question mark, so they are
// two texts to translate.
QString kOverwriteToolbar() {
    return QCoreApplication::translate("Shell",
                                       "Súbor s týmto menom už existuje. Chcete ho prepísať ?");
}
QString kOverwriteMenu() {
    return QCoreApplication::translate("Shell",
                                       "Súbor s týmto menom už existuje. Chcete ho prepísať?");
}
QString kOverwriteTitle() { return QCoreApplication::translate("Shell", "Pozor ..."); }

QString kClearQuestion() {
    return QCoreApplication::translate("Shell", "Prajete si vymazať dáta v tabuľkách trás 1 a 2 ?");
}
QString kRowCountTitle() {
    return QCoreApplication::translate("Shell", "Počet riadkov pre TRASY č.1 a č.2");
}
QString kRowCountPrompt() {
    return QCoreApplication::translate("Shell", "Voľba počtu voľných riadkov");
}
QString kTooManyRows() {
    return QCoreApplication::translate("Shell", "Maximálny počet vzoriek je 20 !");
}
QString kSaveChanges() { return QCoreApplication::translate("Shell", "Uložiť zmeny?"); }
// The cap for `RowCount` in `NewTables`: a larger count is reported and replaced by 20.
constexpr int kMaxRows = 20;

// Data columns run from 1 to kColumns - 1; the loops here never touch column 0.
constexpr int kLastColumn = RouteTable::kColumns - 1;

// Only the current column of rows 1 to rowCount is scanned, so data in another column alone does
// not bring up the clearing question.
bool currentColumnHasData(const RouteTable& table) {
    const int column = table.currentColumn();
    for (int r = 1; r <= table.rowCount(); ++r) {
        if (!table.cell(r, column).isEmpty()) return true;
    }
    return false;
}

// Empties the data columns of the current row, then moves the current cell to row 1, column 1.
void clearCurrentRow(RouteTable& table) {
    const int row = table.currentRow();
    for (int c = 1; c <= kLastColumn; ++c) table.setCell(row, c, QString());
    table.setCurrent(1, 1);
}

// The name as it is: on this system two names that differ in case are two files.
void showResultsCaption(Context& ctx, const QString& path) {
    ctx.setResultsCaption(ctx.variant.title + QStringLiteral("  [") + path + QLatin1Char(']'));
}

}  // namespace

NewTablesResult NewTables(Context& ctx, CommandSource source) {
    const bool toolbar = source == CommandSource::Toolbar;
    ctx.table1.setEditor({});
    ctx.table2.setEditor({});
    if (currentColumnHasData(ctx.table1) || currentColumnHasData(ctx.table2)) {
        const Answer a = ctx.op.message({.text = kClearQuestion(),
                                         .title = QCoreApplication::translate("Shell", "Pozor"),
                                         .icon = Icon::Question,
                                         .buttons = Buttons::YesNo});
        if (a != Answer::Yes) return NewTablesResult::Ended;
    }
    // Cleared once the question is passed, even if the row count box is then declined.
    ctx.state.ResultsFileName.clear();

    const std::optional<QString> answer = ctx.op.input(
        {.prompt = kRowCountPrompt(),
         .title = kRowCountTitle(),
         .defaultText = num::formatPicture(ctx.state.RowCount, u"###0", ctx.decimalSeparator)});
    if (!answer || answer->isEmpty()) return NewTablesResult::Ended;

    // The count is judged after rounding, so that "0,3" is no row, like "0",
    // rather than tables without data rows; a huge count is simply too many.
    const double value = num::readNumber(*answer);
    // Worked cases: "2,5" rounds half-even to 2; "25" gives the "20" message and 20 rows; "-3"
    // keeps the old count. A non-finite value skips rounding: infinity counts as too many, and NaN
    // fails every comparison, so the old count stays.
    const double rounded = std::isfinite(value) ? num::roundHalfEven(value) : value;
    // A count of 0 clears the current row in the menu variant; in the toolbar variant it ends with
    // the tables untouched.
    if (rounded == 0) {
        if (toolbar) return NewTablesResult::Ended;
        clearCurrentRow(ctx.table1);
        clearCurrentRow(ctx.table2);
        return NewTablesResult::RowCleared;
    }
    if (rounded > 0 && rounded <= kMaxRows) ctx.state.RowCount = std::int16_t(rounded);
    // A negative count keeps the old one and goes on.
    if (rounded > kMaxRows || ctx.state.RowCount > kMaxRows) {
        ctx.op.message(
            {.text = kTooManyRows(), .title = ctx.variant.title, .icon = Icon::Exclamation});
        ctx.state.RowCount = kMaxRows;
    }
    // Guards an old count below 1, so the rebuilt tables have at least one data row.
    if (ctx.state.RowCount < 1) ctx.state.RowCount = 1;

    ResizeRouteTables(ctx, ctx.state.RowCount);
    setTablesFile(ctx, {});
    noteTablesWithoutFile(ctx);
    if (toolbar) {
        // The toolbar variant sets every data cell's text colour to black and keeps its
        // background.
        for (RouteTable* table : {&ctx.table1, &ctx.table2}) {
            for (int r = 1; r <= table->rowCount(); ++r) {
                for (int c = 1; c <= kLastColumn; ++c)
                    table->setColours(r, c, table->background(r, c), kBlack);
            }
        }
    }
    // The caption becomes the title and one blank, with no file named.
    ctx.setResultsCaption(ctx.variant.title + QLatin1Char(' '));
    ctx.table1.setCurrent(1, 1);
    ctx.table2.setCurrent(1, 1);
    // Only the toolbar variant stores the settings, after the tables are rebuilt.
    if (toolbar) SaveSettings(ctx);
    return NewTablesResult::Rebuilt;
}

bool OpenResults(Context& ctx, CommandSource source) {
    const bool toolbar = source == CommandSource::Toolbar;
    const QString path =
        ctx.op.chooseFile({.mode = FileDialogMode::Open,
                           .title = kOpenTitle(),
                           .folder = ctx.path(QStringLiteral("DATA")),
                           .filter = toolbar ? kResultsFilter() : kResultsFilterMenuOpen()});
    // An empty path means the dialog was cancelled; nothing is read.
    if (path.isEmpty()) return false;
    // On a failed read the caption and `ResultsFileName` stay as they were.
    if (!ResultsFile(ctx, path, ResultsFileMode::Read)) return false;
    // morvik keeps the caption of the load itself: one blank, the path in capitals.
    if (ctx.variant.isZelvan()) showResultsCaption(ctx, path);
    // The menu variant leaves `ResultsFileName` pointing at the file it held before.
    if (toolbar) ctx.state.ResultsFileName = path;
    return true;
}

bool OpenResultsAtStart(Context& ctx, const QString& path) {
    // A relative path is resolved against the current working folder, and this absolute form is
    // what the caption and `ResultsFileName` get.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!ResultsFile(ctx, absolute, ResultsFileMode::Read)) return false;
    if (ctx.variant.isZelvan()) showResultsCaption(ctx, absolute);
    ctx.state.ResultsFileName = absolute;
    return true;
}

bool OpenResultsAtRow(Context& ctx, const QString& path, int route, int row) {
    // Any nonzero `TablesLocked` refuses the load, with the reason in status panel 1.
    if (ctx.state.TablesLocked != 0) {
        ctx.op.setStatus(
            1, QCoreApplication::translate("Shell", "Počas merania sa súbor výsledkov nenačíta."));
        return false;
    }
    RouteTable& table = ctx.table(route);
    // The column is taken before the load, so the column that was current before the load is kept
    // (at least 1).
    const int column = std::max(1, table.currentColumn());
    if (!OpenResultsAtStart(ctx, path)) return false;
    // A row outside 1..rowCount of the loaded table leaves the current cell where the load put it.
    if (row >= 1 && row <= table.rowCount()) table.setCurrent(row, column);
    return true;
}

bool SaveResults(Context& ctx, CommandSource source) {
    const bool toolbar = source == CommandSource::Toolbar;
    // The file in use is proposed, in its own folder; without one, "DATA".
    const QString proposed = proposedResultsFile(ctx);
    const QString path = ctx.op.chooseFile(
        {.mode = FileDialogMode::Save,
         .title = kSaveTitle(),
         .folder = proposed.isEmpty() ? ctx.path(QStringLiteral("DATA"))
                                      : QFileInfo(proposed).absolutePath(),
         .filter = kResultsFilter(),
         .fileName = proposed.isEmpty() ? QString() : QFileInfo(proposed).absoluteFilePath()});
    if (path.isEmpty()) return false;
    // The overwrite question comes only for an existing file; any answer but Yes returns false
    // without writing.
    if (fileio::fileExists(path)) {
        const Answer a = ctx.op.message({.text = toolbar ? kOverwriteToolbar() : kOverwriteMenu(),
                                         .title = kOverwriteTitle(),
                                         .icon = Icon::Question,
                                         .buttons = Buttons::YesNo});
        if (a != Answer::Yes) return false;
    }
    if (!ResultsFile(ctx, path, ResultsFileMode::Write)) return false;
    // A save sets the caption in both variants and both programs, unlike an open.
    showResultsCaption(ctx, path);
    if (toolbar) ctx.state.ResultsFileName = path;
    return true;
}

bool ExitSavingTables(Context& ctx, const std::function<void()>& writePlacement,
                      const std::function<void()>& writeSettings) {
    // With nothing unsaved, the result of `ExitProgram` is returned as it is.
    if (!tablesHaveUnsavedChanges(ctx)) return ExitProgram(ctx, writePlacement, writeSettings);
    ctx.op.closeSplash();
    const Answer answer = ctx.op.message({.text = kSaveChanges(),
                                          .title = QCoreApplication::translate("Shell", "Dotaz"),
                                          .icon = Icon::Question,
                                          .buttons = Buttons::YesNoCancel,
                                          .defaultButton = Answer::Yes});
    if (answer == Answer::Yes) {
        // As the toolbar's "Ulož" saves: into the tables' own file without a
        // dialog, else into the one the operator names.
        const QString file = ctx.savedTablesFile;
        // Without a file of their own, the tables go through the toolbar's save dialog; a
        // cancelled dialog, a declined overwrite or a failed write returns false and the program
        // runs on.
        if (file.isEmpty()) {
            if (!SaveResults(ctx, CommandSource::Toolbar)) return false;
        } else {
            if (!ResultsFile(ctx, file, ResultsFileMode::Write)) return false;
            showResultsCaption(ctx, file);
            ctx.state.ResultsFileName = file;
        }
    } else if (answer != Answer::No) {
        return false;
    }
    // The settings and the placement are saved only after the tables were saved or the operator
    // chose No; `true` is returned only if `endProcess` comes back.
    saveOnExit(ctx, writePlacement, writeSettings);
    ctx.op.endProcess(0);
    return true;
}

void showToolbarError(Context& ctx, int number, const QString& description) {
    ctx.op.message({.text = QCoreApplication::translate("Shell", "Nastala chyba č.: %1 (%2)")
                                .arg(number)
                                .arg(description),
                    .title = QCoreApplication::translate("Shell", "Chyba"),
                    .icon = Icon::Critical});
}

// `std::bad_alloc` is caught before `std::exception` because it derives from it; otherwise it
// would be reported as 51.
void runShowingFailures(Context& ctx, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        showToolbarError(ctx, 7, QCoreApplication::translate("Shell", "Nedostatok pamäte"));
    } catch (const std::exception& e) {
        // The message text from `what()` is read in the local 8-bit encoding.
        showToolbarError(ctx, 51, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // A thrown value not derived from `std::exception` has no text, so a fixed description is
        // shown.
        showToolbarError(ctx, 51, QCoreApplication::translate("Shell", "Vnútorná chyba"));
    }
}

}  // namespace rad
