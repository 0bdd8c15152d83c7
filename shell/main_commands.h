#pragma once

// The decisions of the main window's commands whose work lives in the main
// window itself: new tables, results file open and save, print preparation,
// the arrangement of the route windows and the toolbar's error box. They ask
// the operator and change the state and the tables; the window wires its
// actions to them and does the showing, focusing and tiling they call for.

#include "core/tiling.h"

#include <QString>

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
// dialog in "DATA", the overwrite question on save, `ResultsFile`, then the
// caption; the toolbar variants also make the file the `ResultsFileName`.
// True when the file was read or written.
bool OpenResults(Context& ctx, CommandSource source);
bool SaveResults(Context& ctx, CommandSource source);

// A results file named on the command line (a file manager's "Open with",
// the demo folder's script): loaded once the main window is up, as the
// toolbar's "Načítaj" loads it, so that it also becomes the `ResultsFileName`
// the next run saves into. A relative path is taken from the working folder.
// True when the file was read; a failure is shown as the toolbar's is.
bool OpenResultsAtStart(Context& ctx, const QString& path);

// Before printing, both tables show their first row and column: cell (1, 1)
// becomes current in both.
void PreparePrint(Context& ctx);

// The toolbar's error box: "Nastala chyba č.: " + number + " (" + description + ")".
void showToolbarError(Context& ctx, int number, const QString& description);

// The route-window commands of the toolbar ("TR1", "TR2") and the window menu.
enum class ArrangeCommand {
    Route1Button,  // toolbar "TR1", pressed or released
    Route2Button,  // toolbar "TR2"
    Route1,        // "Trasa &1"
    Route2,        // "Trasa &2"
    SideBySide,    // "Usporiadať vedľa seba"
    OneUnderOther  // "Usporiadať pod seba"
};

enum class RouteWindowShow { Keep, Normal, Minimised };

// What a route-window command does with the child windows.
struct RouteWindowArrangement {
    bool hideWorkingPoint = false;
    RouteWindowShow route1 = RouteWindowShow::Keep;
    RouteWindowShow route2 = RouteWindowShow::Keep;
    TileDirection tile = TileDirection::Horizontal;
};

// `pressed` is the toolbar button's new state (ignored by the menu commands).
RouteWindowArrangement arrangeRouteWindows(ArrangeCommand command, const Variant& variant,
                                           bool pressed = false);

}  // namespace rad
