/*
 * Keeps in the context the path and bytes of the tables' results file as last loaded or saved.
 * Unsaved changes are judged by formatting the tables again and comparing the bytes, so an undone
 * edit counts as no change. When the tables belong to no file, any non-blank data cell counts as
 * unsaved.
 */
#include "output/unsaved_tables.h"

#include "core/context.h"
#include "output/results_file.h"
#include "tables/route_table.h"

namespace rad {

void noteTablesSaved(Context& ctx, const QString& path, const QByteArray& bytes) {
    ctx.savedTablesFile = path;
    ctx.savedTables = bytes;
}

void noteTablesWithoutFile(Context& ctx) {
    ctx.savedTablesFile.clear();
    ctx.savedTables.clear();
}

bool tablesHoldData(const Context& ctx) {
    for (const RouteTable* table : {&ctx.table1, &ctx.table2}) {
        // Row 0, the header, and column 0 are skipped, and a cell holding only whitespace counts
        // as empty.
        for (int r = 1; r <= table->rowCount(); ++r) {
            for (int c = 1; c < RouteTable::kColumns; ++c) {
                if (!table->cell(r, c).trimmed().isEmpty()) return true;
            }
        }
    }
    return false;
}

bool tablesHaveUnsavedChanges(const Context& ctx) {
    if (ctx.savedTablesFile.isEmpty()) return tablesHoldData(ctx);
    return formatResultsFile(ctx.table1, ctx.table2) != ctx.savedTables;
}

QString proposedResultsFile(const Context& ctx) {
    if (!ctx.savedTablesFile.isEmpty()) return ctx.savedTablesFile;
    return ctx.state.ResultsFileName.trimmed();
}

}  // namespace rad
