/*
 * Prepares a plateau scan fixture on the fake clock. The session is built from t.ctx and the table
 * before the body runs. The body then writes the start values, overrides the port, the window, the
 * standard and both high voltages, plugs in the scripted analyser, makes the PLT folder and sets
 * the clock.
 */
#include "support/plateau_fixture.h"

#include "core/date_text.h"
#include "core/startup.h"

#include <QDir>

namespace rad::test {

PlateauScanFixture::PlateauScanFixture() : session(t.ctx, table) {
    writeStartValues(t.ctx);
    ProgramState& s = t.ctx.state;
    s.ComPort = 3;
    s.PlateauRoiFrom = {0, 1, 1};
    s.PlateauRoiTo = {0, 4, 4};
    s.StandardActivity = {0, 1, 1};  // 1 kBq: a route discharges above 150000 in 100 s
    s.HighVoltage1 = 1250;
    s.HighVoltage2 = 1000;
    t.ctx.analyser = &mca;
    QDir(t.ctx.programFolder).mkpath("PLT");
    t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
}

}  // namespace rad::test
