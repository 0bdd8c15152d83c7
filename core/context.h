#pragma once

// The context of one running program: its state, its registry, its folder and
// variant, and the seams to the outside. Operations take what they need from
// it by reference; there are no hidden globals, so tests build as many as they like.
//
// The context refers to the long-lived objects of the subsystems (the chamber
// registry, the route tables, the analyser) without owning them: the program
// object of the shell owns them and wires them together.

#include "core/change_listeners.h"
#include "core/clock.h"
#include "core/operator.h"
#include "core/program_state.h"
#include "core/variant.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>

namespace rad {

class Analyser;
class PrinterSetup;
class RouteTable;
class SessionEndHold;
struct ChamberRegistry;
struct PlateauTable;
namespace records {
class Records;
}

struct Context {
    Context(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
            QChar decimalSeparator, ChamberRegistry& chambers, RouteTable& table1,
            RouteTable& table2);

    const Variant& variant;
    QString programFolder;
    Operator& op;
    Clock& clock;
    // The decimal separator of the system's regional settings, used when numbers are shown.
    QChar decimalSeparator;

    ProgramState state;
    ChamberRegistry& chambers;
    // Told after every save of the chamber registry, whoever made it (the
    // chamber list, an accepted efficiency or background), so that what
    // shows the registry follows it.
    ChangeListeners chambersSaved;
    // The results tables of route 1 ("TRASA 1") and route 2 ("TRASA 2").
    RouteTable& table1;
    RouteTable& table2;
    RouteTable& table(int route) { return route == 2 ? table2 : table1; }
    // The analyser on the serial line, set up by the program at start-up
    // (absent in tests that do not need it).
    Analyser* analyser = nullptr;
    // The plateau of the working-point window; it outlives the window.
    PlateauTable* plateauTable = nullptr;

    // Called whenever a setting that a table header shows has changed (the
    // column-17 header follows `FactorS`). The program connects it to the
    // tables; the header is stored in results files, so no caller may skip it.
    std::function<void()> headersChanged;
    void notifyHeadersChanged() const {
        if (headersChanged) headersChanged();
    }

    // Saves that failed: the settings file, the registry, a record file, a
    // spectrum file, a plateau file. Each failure was shown to the operator
    // when it happened; radtool turns a count above zero into its exit status,
    // since a run goes on after such a failure as the program does.
    int failedSaves = 0;

    // The operation that holds the end of the desktop session until it has
    // ended its own way (see core/session_end_hold.h); none most of the time.
    SessionEndHold* sessionEndHold = nullptr;

    // The technical records of the program folder (records/records.h): the
    // journal of every change that reaches a stored file, and the register
    // of results rows. Absent where nothing is journaled.
    records::Records* records = nullptr;

    // The route tables as they were last read from or written to a results
    // file (in that file's layout), and that file; both empty for tables that
    // belong to no file. What the tables hold beyond it is lost unless saved:
    // the exit offers to save it, the end of a session keeps it aside.
    QString savedTablesFile;
    QByteArray savedTables;

    // The one printer setup of the program (output/printer_setup_ui.h), set
    // by the window layer; absent in radtool and in tests that print nothing.
    // The sample labels print on it, as the results do.
    PrinterSetup* printerSetup = nullptr;

    // The main window's caption as the results commands last set it: new
    // tables, a results file saved or loaded, a measurement started on one,
    // the results file named in the service settings. The results printout
    // takes its heading from here.
    QString resultsCaption;
    void setResultsCaption(const QString& caption) {
        resultsCaption = caption;
        op.setCaption(caption);
    }

    // A path inside the program folder; `relative` is the program's own fixed name.
    QString path(const QString& relative) const;
};

// The decimal separator of the system locale.
QChar systemDecimalSeparator();

}  // namespace rad
