#include "evaluation/program_evaluation.h"

#include "analysis/evaluation.h"
#include "analysis_226ra/radium_evaluation.h"
#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "records/context_records.h"
#include "tables/route_table.h"

#include <QJsonObject>

#include <vector>

namespace rad {

namespace {

using RowCells = std::vector<QString>;

RowCells rowCells(const RouteTable& table, int row) {
    RowCells cells;
    for (int c = 1; c < RouteTable::kColumns; ++c) cells.push_back(table.cell(row, c));
    return cells;
}

// The row's cells before an evaluation, when there are records to write to.
RowCells snapshot(const Context& ctx, const RouteTable& table, int row) {
    if (!ctx.records || row < 1 || row > table.rowCount()) return {};
    return rowCells(table, row);
}

// The column's header as the journal names the cell; a column without a
// header (or one whose header another column has) by its number.
QString columnKey(const RouteTable& table, int column, const QJsonObject& taken) {
    const QString header = table.header(column).trimmed();
    if (header.isEmpty() || taken.contains(header)) return QStringLiteral("#%1").arg(column);
    return header;
}

// The constants the evaluation of the row took from outside it: the
// statistical constants, the chamber's stored efficiency and background, and
// for a standard the route's standard.
QJsonObject constantsOf(const Context& ctx, const RouteTable& table, int route, int row,
                        bool standard) {
    const ProgramState& s = ctx.state;
    QJsonObject constants{{QLatin1String("StatConstNva"), storedNumberText(s.StatConstNva)},
                          {QLatin1String("StatConstNda"), storedNumberText(s.StatConstNda)},
                          {QLatin1String("ResultsAsNda"), int(s.ResultsAsNda)},
                          {QLatin1String("FactorS"), storedNumberText(s.FactorS)}};
    const QString name = table.cell(row, ChamberName);
    if (const ChamberRecord* chamber = FindChamber(ctx.chambers, name)) {
        constants.insert(
            QLatin1String("chamber"),
            QJsonObject{{QLatin1String("Name"), chamber->Name},
                        {QLatin1String("Efficiency"), storedNumberText(chamber->Efficiency)},
                        {QLatin1String("Background"), storedNumberText(chamber->Background)},
                        {QLatin1String("BackgroundSeconds"), int(chamber->BackgroundSeconds)},
                        {QLatin1String("DateText"), chamber->DateText}});
    }
    if (standard) {
        const std::size_t r = std::size_t(route);
        constants.insert(QLatin1String("standard"),
                         QJsonObject{{QLatin1String("StandardActivity"),
                                      storedNumberText(s.StandardActivity[r])},
                                     {QLatin1String("StandardNumber"), s.StandardNumber[r]},
                                     {QLatin1String("StandardRefDate"), s.StandardRefDate[r]}});
    }
    return constants;
}

// One `evaluation` entry for a row whose cells the evaluation changed: the
// cells it wrote (old and new), the cells it found there, and the constants.
// A row left as it was (not counted, refused, another kind) is no evaluation.
void journalEvaluation(Context& ctx, const RouteTable& table, int row, const RowCells& before,
                       const QString& kind, bool standard) {
    if (!ctx.records || before.empty() || row > table.rowCount()) return;
    const RowCells after = rowCells(table, row);
    QJsonObject written;
    QJsonObject inputs;
    for (int c = 1; c < RouteTable::kColumns; ++c) {
        const QString& old = before[std::size_t(c - 1)];
        const QString& now = after[std::size_t(c - 1)];
        if (old != now) {
            written.insert(columnKey(table, c, written), oldNew(old, now));
        } else if (!old.isEmpty()) {
            inputs.insert(columnKey(table, c, inputs), old);
        }
    }
    if (written.isEmpty()) return;
    const int route = &table == &ctx.table2 ? 2 : 1;
    journalChange(ctx, records::EntryKind::Evaluation, {currentResultsFile(ctx), route, row},
                  {{QLatin1String("kind"), kind},
                   {QLatin1String("inputs"), inputs},
                   {QLatin1String("written"), written},
                   {QLatin1String("constants"), constantsOf(ctx, table, route, row, standard)}});
}

}  // namespace

void ComputeProgramActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    const int row = table.currentRow();
    const RowCells before = snapshot(ctx, table, row);
    if (ctx.variant.isZelvan()) {
        ComputeActivity(ctx, table, notices);
    } else {
        radium::ComputeActivity(ctx, table, notices);
    }
    journalEvaluation(ctx, table, row, before, QStringLiteral("VZO"), false);
}

void ComputeProgramEfficiency(Context& ctx, RouteTable& table, EvaluationNotices* notices,
                              StoreOffer offer) {
    const int row = table.currentRow();
    const RowCells before = snapshot(ctx, table, row);
    if (ctx.variant.isZelvan()) {
        ComputeEfficiency(ctx, table, notices, offer);
    } else {
        radium::ComputeEfficiency(ctx, table, notices, offer);
    }
    journalEvaluation(ctx, table, row, before, QStringLiteral("UCI"), true);
}

MessageBox UnknownChamberMessage(const Context& ctx) {
    return ctx.variant.isZelvan() ? unknownChamberMessage() : radium::unknownChamberMessage();
}

EvaluationNotices EvaluateTables(Context& ctx, EvaluationNotices::Telling telling) {
    // The status line no longer tells of a measurement's countdown.
    ctx.op.setStatus(1, QString());
    EvaluationNotices notices(telling, EvaluationNotices::Boxes::Gathered);
    for (int route : {1, 2}) {
        RouteTable& table = ctx.table(route);
        const int keepRow = table.currentRow();
        const int keepColumn = table.currentColumn();
        for (int row = 1; row <= table.rowCount(); ++row) {
            const QString kind = table.cell(row, Kind);
            table.setCurrent(row, table.currentColumn());
            if (kind == QLatin1String("POZ")) {
                SaveChamberBackground(ctx, table, &notices, UnknownChamberMessage(ctx));
            } else if (kind == QLatin1String("VZO")) {
                ComputeProgramActivity(ctx, table, &notices);
            } else if (kind == QLatin1String("UCI")) {
                ComputeProgramEfficiency(ctx, table, &notices, StoreOffer::WhenChanged);
            }
        }
        table.setCurrent(keepRow, keepColumn);
    }
    notices.tellGathered(ctx);
    return notices;
}

}  // namespace rad
