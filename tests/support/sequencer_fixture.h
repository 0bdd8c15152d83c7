#pragma once

// A run of the measurement sequencer against a scripted analyser on the fake
// clock: a program of either variant with both routes set up for five rows
// and one chamber "K1".

#include "support/evaluation_fixture.h"
#include "support/scripted_analyser.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <initializer_list>

namespace rad::test {

// A zelvan water sample in chamber K1 that passes its checks and evaluates
// (the documented example's factors), counted for `time` ("600/3").
Cells sampleRow(const QString& time);

class SequencerFixture : public ScriptedAnalyserTest {
protected:
    // `folders` are made in the program folder before the results file is named in DATA.
    SequencerFixture(const Variant& variant, std::initializer_list<const char*> folders);

    void fill(int route, int row, const Cells& cells) {
        for (const auto& [column, text] : cells) t.ctx.table(route).setCell(row, column, text);
    }
    void choose(int row1, int row2) {
        t.ctx.state.RowPos1 = std::int16_t(row1);
        t.ctx.state.RowPos2 = std::int16_t(row2);
    }
    // The high voltages every run sends first.
    void expectPreparation() {
        port.expect(voltageCommand(1, 1250), "UL");
        port.expect(voltageCommand(2, 1000), "UP");
    }
    void expectTime(int seconds) { port.expect(timeCommand(seconds), "UT"); }
    // A start whose block arrives once `seconds` have been counted.
    void expectCount(int seconds, int route1, int route2) {
        port.expect(startCommand(), "US", countsBlock(route1, route2), seconds * 1000 + 50);
    }
    QString cell(int route, int row, int column) { return t.ctx.table(route).cell(row, column); }
};

}  // namespace rad::test
