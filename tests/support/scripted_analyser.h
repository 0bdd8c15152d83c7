#pragma once

// A program whose analyser talks to a scripted port on the fake clock: the
// rig of the tests that drive the analyser's protocol, and the commands and
// blocks the scripts exchange. Each test names its own port and settings.

#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/test_context.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace rad::test {

// The high voltage of route 1 ("UL") or route 2 ("UP").
QByteArray voltageCommand(int route, int volts);
QByteArray voltageReply(int route);
// The measuring time, and a start.
QByteArray timeCommand(int seconds);
QByteArray startCommand();

// A block whose counting windows (channel 1 of each route) hold these counts.
QByteArray countsBlock(int route1, int route2);
// A block whose plateau windows (channels 1..4 of each route) hold these
// counts, spread over the channels as each holds 16 bits.
QByteArray plateauBlock(int route1, int route2);

class ScriptedAnalyserTest : public ::testing::Test {
protected:
    explicit ScriptedAnalyserTest(const Variant& variant = zelvanVariant())
        : t(variant), port(t.clock), mca(t.ctx, port) {}

    TestContext t;
    ScriptedPort port;
    Analyser mca;
};

}  // namespace rad::test
