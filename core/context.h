#pragma once

// The context of one running program: its state, its registry, its folder and
// variant, and the seams to the outside. Operations take what they need from
// it by reference; there are no hidden globals, so tests build as many as they like.

#include "chambers/chamber_record.h"
#include "core/clock.h"
#include "core/operator.h"
#include "core/program_state.h"
#include "core/variant.h"
#include "tables/route_table.h"

#include <QChar>
#include <QString>

namespace rad {

class Analyser;

struct Context {
    Context(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
            QChar decimalSeparator);

    const Variant& variant;
    QString programFolder;
    Operator& op;
    Clock& clock;
    // The decimal separator of the system's regional settings, used when numbers are shown.
    QChar decimalSeparator;

    ProgramState state;
    ChamberRegistry chambers;
    // The results tables of route 1 ("TRASA 1") and route 2 ("TRASA 2").
    RouteTable table1{1};
    RouteTable table2{2};
    RouteTable& table(int route) { return route == 2 ? table2 : table1; }
    // The analyser on the serial line, set up by the program at start-up
    // (absent in tests that do not need it).
    Analyser* analyser = nullptr;

    // A path inside the program folder; `relative` is the program's own fixed name.
    QString path(const QString& relative) const;
};

// The decimal separator of the system locale.
QChar systemDecimalSeparator();

}  // namespace rad
