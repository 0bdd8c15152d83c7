#pragma once

// Both route tables of a test context built as at start-up, over a registry
// of three chambers, with the clock at 05.03.2024 08:07.

#include "core/date_text.h"
#include "support/test_context.h"
#include "tables/route_editing.h"
#include "tables/route_table.h"
#include "tables/route_table_setup.h"

#include <gtest/gtest.h>

namespace rad::test {

class RouteTableFixture : public ::testing::Test {
protected:
    explicit RouteTableFixture(const Variant& variant = zelvanVariant()) : t(variant) {
        t.ctx.chambers.Chambers = {
            {QStringLiteral("K1        "), 250.0f, 0.125f, QStringLiteral("01.02.2023 10:30"),
             3600},
            {QStringLiteral("K2        "), 12.5f, 0.0625f, QStringLiteral("02.03.2023 11:45"), 60},
            {QStringLiteral("A.1       "), 0.0f, 1.5e-6f, QString(16, QLatin1Char(' ')), 0},
        };
        t.ctx.chambers.ChamberCount = 3;
        t.ctx.state.RowCount = 5;
        t.clock.setLocalNow(dates::naive(2024, 3, 5, 8, 7));
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
    }

    RouteTable& table1() { return t.ctx.table1; }
    RouteTable& table2() { return t.ctx.table2; }

    // Double-click on a cell, after any open editor was left with Esc.
    OpenOutcome open(RouteTable& table, int row, int column) {
        cancelEditor(t.ctx, table);
        return openCellEditorAt(t.ctx, table, row, column);
    }

    // A row given its kind through the kind pick list.
    void setKind(RouteTable& table, int row, QStringView kind) {
        open(table, row, Kind);
        choosePickListEntry(table, int(table.kindList.indexOf(kind)));
        commitPickList(t.ctx, table);
    }

    // Text typed into the text or date-time editor of a cell and committed with Enter.
    void enter(RouteTable& table, int row, int column, const QString& text) {
        ASSERT_EQ(open(table, row, column), OpenOutcome::Editor) << "column " << column;
        if (table.editor().kind == EditorKind::DateTime) {
            commitDateEditor(t.ctx, table, text);
        } else {
            commitTextEditor(t.ctx, table, text);
        }
    }

    TestContext t;
};

}  // namespace rad::test
