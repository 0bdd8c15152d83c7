/*
 * Shared setup for the evaluation tests. fillRow grows a route table to the row, writes each cell
 * and sets the current cell. addChamber appends a chamber with a blank date and keeps ChamberCount
 * equal to the list size. The fixture sets the statistical constants and S, and creates the UCI
 * folder.
 */
#include "support/evaluation_fixture.h"

#include "chambers/chamber_registry.h"
#include "tables/route_table.h"

#include <QDir>

namespace rad::test {

void fillRow(RouteTable& table, const Cells& cells, int row, int currentColumn) {
    if (table.rowCount() < row) table.setRowCount(row);
    for (const auto& [column, text] : cells) table.setCell(row, column, text);
    table.setCurrent(row, currentColumn);
}

void addChamber(Context& ctx, const QString& name) {
    ChamberRecord record;
    record.Name = name;
    record.DateText = QString(16, QLatin1Char(' '));
    ctx.chambers.Chambers.push_back(record);
    ctx.chambers.ChamberCount = std::int16_t(ctx.chambers.Chambers.size());
}

EvaluationFixture::EvaluationFixture(const Variant& variant) : t(variant) {
    t.ctx.state.StatConstNva = 1.645f;
    t.ctx.state.StatConstNda = 1.645f;
    t.ctx.state.FactorS = 0.1f;
    QDir(t.ctx.programFolder).mkpath(QStringLiteral("UCI"));
}

}  // namespace rad::test
