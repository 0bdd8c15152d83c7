#pragma once

// radtool's commands on a program folder prepared as a program leaves it: its
// settings file, its chamber registry and a results file of its route tables.
// Header-only: the test support library is built without radtool.

#include "chambers/chamber_registry.h"
#include "core/settings_file.h"
#include "output/results_file.h"
#include "radtool/cli.h"
#include "support/evaluation_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <sstream>

namespace rad::test {

class RadtoolFolder : public ::testing::Test {
protected:
    explicit RadtoolFolder(const Variant& variant = zelvanVariant()) : t(variant) {}

    // The settings file written with `rows` rows a route, and both tables set
    // up empty with them.
    void writeSettingsAndTables(int rows) {
        t.ctx.state.RowCount = std::int16_t(rows);
        ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        ResizeRouteTables(t.ctx, rows);
    }
    // A registry of the one chamber `name`, never calibrated, saved.
    void saveOneChamber(const QString& name) {
        t.ctx.chambers.Chambers.clear();
        addChamber(t.ctx, name);
        ASSERT_TRUE(SaveChambers(t.ctx));
    }
    // A folder an evaluation can store into: the statistical constants
    // 1.645, S 0.1, two rows a route, the folder of the efficiency records
    // and a registry of the one chamber "K7".
    void prepareEvaluation() {
        t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 1.645f;
        t.ctx.state.FactorS = 0.1f;
        writeSettingsAndTables(2);
        QDir(t.ctx.programFolder).mkpath("UCI");
        saveOneChamber("K7        ");
    }
    // Both tables as the results file at `relative` (its folder made); its path.
    QString writeResults(const QString& relative) {
        const QString path = t.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, formatResultsFile(t.ctx.table1, t.ctx.table2));
        return path;
    }

    // radtool with `arguments` on this folder: the exit code; what it wrote
    // stays in `out` and `err`.
    int run(const QStringList& arguments, PageCommand print = nullptr) {
        out.str({});
        err.str({});
        return runRadtool(QStringList{"--home", t.ctx.programFolder} + arguments, out, err, print);
    }

    TestContext t;
    std::ostringstream out, err;
};

}  // namespace rad::test
