#pragma once

// A plateau scan against a scripted analyser on the fake clock: the start
// values, route 1's and 2's plateau windows on channels 1..4, a 1 kBq
// standard, the high voltages the scan puts back afterwards, and the folder
// of the plateau files.

#include "support/scripted_analyser.h"
#include "workingpoint/plateau_table.h"
#include "workingpoint/working_point_session.h"

#include <gtest/gtest.h>

namespace rad::test {

class PlateauScanFixture : public ScriptedAnalyserTest {
protected:
    PlateauScanFixture();

    PlateauTable table;
    WorkingPointSession session;
};

}  // namespace rad::test
