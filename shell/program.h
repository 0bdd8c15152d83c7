#pragma once

// One running program: the long-lived objects of the subsystems (the chamber
// registry and both route tables) and the context that refers to them, wired
// together. The desktop programs, radtool, the tests and the benchmarks each
// build one of these.

#include "chambers/chamber_record.h"
#include "core/context.h"
#include "records/records.h"
#include "tables/route_table.h"
#include "workingpoint/plateau_table.h"

#include <memory>

namespace rad {

struct Program {
    Program(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
            QChar decimalSeparator);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ChamberRegistry chambers;
    RouteTable table1{1};
    RouteTable table2{2};
    PlateauTable plateauTable;
    Context ctx;
    // The folder's records, opened at their first use; their notice (the
    // store cannot be used) goes to the status line.
    std::unique_ptr<records::Records> records;
};

}  // namespace rad
