#include "evaluation/program_evaluation.h"

#include "analysis/evaluation.h"
#include "analysis_226ra/radium_evaluation.h"
#include "core/context.h"
#include "tables/route_table.h"

namespace rad {

void ComputeProgramActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    if (ctx.variant.isZelvan()) {
        ComputeActivity(ctx, table, notices);
    } else {
        radium::ComputeActivity(ctx, table, notices);
    }
}

void ComputeProgramEfficiency(Context& ctx, RouteTable& table) {
    if (ctx.variant.isZelvan()) {
        ComputeEfficiency(ctx, table);
    } else {
        radium::ComputeEfficiency(ctx, table);
    }
}

EvaluationNotices EvaluateTables(Context& ctx, EvaluationNotices::Telling telling) {
    // The status line no longer tells of a measurement's countdown.
    ctx.op.setStatus(1, QString());
    EvaluationNotices notices(telling);
    for (int route : {1, 2}) {
        RouteTable& table = ctx.table(route);
        const int keepRow = table.currentRow();
        const int keepColumn = table.currentColumn();
        for (int row = 1; row <= table.rowCount(); ++row) {
            const QString kind = table.cell(row, Kind);
            table.setCurrent(row, table.currentColumn());
            if (kind == QLatin1String("POZ")) {
                SaveChamberBackground(ctx, table);
            } else if (kind == QLatin1String("VZO")) {
                ComputeProgramActivity(ctx, table, &notices);
            } else if (kind == QLatin1String("UCI")) {
                ComputeProgramEfficiency(ctx, table);
            }
        }
        table.setCurrent(keepRow, keepColumn);
    }
    return notices;
}

}  // namespace rad
