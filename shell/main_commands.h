#pragma once

// The decisions of the program's own commands: new tables, results file open
// and save, and the toolbar's error box. They ask the operator and change the
// state and the tables; the shell's commands wire them and do the showing and
// focusing they call for.

#include "tables/route_window_arrangement.h"

#include <QString>

#include <functional>

#include <optional>

namespace rad {

struct Context;
struct Variant;

// Toolbar and menu variants of a command differ in texts and in what they change.
enum class CommandSource { Toolbar, Menu };

// How "Nový" ended; the window gives table 1 the focus after a rebuild.
enum class NewTablesResult {
    Ended,       // question or input box declined, or the toolbar got no row count
    RowCleared,  // menu variant, row count 0: the current row of both tables cleared
    Rebuilt      // both tables rebuilt with `RowCount` rows
};

// "Nový": asks before clearing data, asks for the row count (at most 20),
// rebuilds both tables; the toolbar variant also stores the settings.
NewTablesResult NewTables(Context& ctx, CommandSource source);

// Results file open ("Načítaj", "&Načítať") and save ("Ulož", "&Uložiť"): a file
// dialog in "DATA" (a save proposes the tables' file in its folder), the overwrite question on
// save, `ResultsFile`, then the caption; the toolbar variants also make the file the
// `ResultsFileName`. True when the file was read or written.
bool OpenResults(Context& ctx, CommandSource source);
bool SaveResults(Context& ctx, CommandSource source);

// A results file named on the command line (a file manager's "Open with",
// the demo folder's script): loaded once the main window is up, as the
// toolbar's "Načítaj" loads it, so that it also becomes the `ResultsFileName`
// the next run saves into. A relative path is taken from the working folder.
// True when the file was read; a failure is shown as the toolbar's is.
bool OpenResultsAtStart(Context& ctx, const QString& path);

// A results file the register names, opened at one of its rows: loaded as
// the toolbar's "Načítaj" loads it, then the current cell goes to data row
// `row` of route `route` (its column kept). Refused while a run holds the
// tables, with a word in the status line. True when the file was read.
bool OpenResultsAtRow(Context& ctx, const QString& path, int route, int row);

// `ExitProgram` when the tables hold nothing that their file lacks (see
// output/unsaved_tables.h). Otherwise the question is "Uložiť zmeny?" with
// Áno, Nie and Zrušiť: "Áno" saves as the toolbar's "Ulož" does, without a
// dialog when the tables have their file; "Nie" ends without saving them;
// "Zrušiť", a save declined or a save that failed leaves the program
// running. The end saves the settings and the placement as `ExitProgram`
// does. False when the program runs on.
bool ExitSavingTables(Context& ctx, const std::function<void()>& writePlacement,
                      const std::function<void()>& writeSettings = {});

// The toolbar's error box: "Nastala chyba č.: " + number + " (" + description + ")".
void showToolbarError(Context& ctx, int number, const QString& description);

// Runs a toolbar command: a failure inside it is shown in the error box
// (7 for memory, 51 for any other), and the program goes on.
void runShowingFailures(Context& ctx, const std::function<void()>& work);

}  // namespace rad
