#pragma once

// What the evaluation and run tests of both programs set up alike: rows of a
// route table given as cells, and chambers in the registry.

#include "core/context.h"
#include "support/test_context.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>

namespace rad::test {

// Cells of one route table row, by column.
using Cells = std::map<int, QString>;

// Row `row` of `table` (grown to it if shorter) gets `cells` and becomes the
// current cell at column `currentColumn`.
void fillRow(RouteTable& table, const Cells& cells, int row, int currentColumn);

// A chamber of that name, never calibrated, appended to the registry.
void addChamber(Context& ctx, const QString& name);

// An evaluation on a fresh program folder of `variant`: statistical constants
// 1.645, S 0.1, and the folder of the efficiency records.
struct EvaluationFixture : ::testing::Test {
    explicit EvaluationFixture(const Variant& variant = zelvanVariant());

    RouteTable& table() { return t.ctx.table1; }
    void addChamber(const QString& name) { test::addChamber(t.ctx, name); }

    TestContext t;
};

}  // namespace rad::test
