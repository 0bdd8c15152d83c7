/*
 * Wires one running program together: the context is built over the registry and route tables,
 * which the struct declares before it and so constructs first; the records are then opened, named
 * and handed to the context.
 */
#include "shell/program.h"

#include "samples/sample_book.h"
#include "tables/route_table_setup.h"

namespace rad {

Program::Program(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
                 QChar decimalSeparator)
    : ctx(variant, std::move(programFolder), op, clock, decimalSeparator, chambers, table1,
          table2) {
    // Every change of the headers reapplies the column 17 header on this same context.
    ctx.headersChanged = [this] { applyColumn17Header(ctx); };
    ctx.plateauTable = &plateauTable;
    records = std::make_unique<records::Records>(
        ctx.programFolder, records::systemSeams(variant.programName, ctx.programFolder, &clock),
        [&op](const QString& notice) { op.setStatus(1, notice); },
        records::Records::Sending::Background);
    // The journal names the person of the personnel list behind each login.
    samples::nameEntriesByPerson(*records);
    ctx.records = records.get();
}

}  // namespace rad
