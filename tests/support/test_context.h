#pragma once

// A context on a fresh temporary program folder, with the scripted operator
// and the fake clock.

#include "shell/program.h"
#include "support/scripted_operator.h"

#include <QTemporaryDir>

namespace rad::test {

// With RAD_FUZZ_SEEDS set (scripts/fuzz-seeds.sh), every file a test leaves
// in its program folder, and every fixture writeFile writes, is also copied
// there: the fixtures become the seed corpus of the fuzz targets.
void harvestFuzzSeeds(const QString& folder);
void harvestFuzzSeed(const QString& path, const QByteArray& data);

struct TestContext {
    explicit TestContext(const Variant& variant = zelvanVariant(), QChar decimal = QLatin1Char(','))
        : op(&clock), program(variant, dir.path(), op, clock, decimal) {}
    ~TestContext() { harvestFuzzSeeds(dir.path()); }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedOperator op;
    Program program;
    Context& ctx = program.ctx;

    QString path(const QString& relative) const { return ctx.path(relative); }
};

// Test helpers for byte fixtures.
QByteArray bytes(std::initializer_list<int> values);
void writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);

}  // namespace rad::test

#include <ostream>

// Lets GoogleTest print texts of the program in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
