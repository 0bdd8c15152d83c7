/*
 * Pure helpers behind the row-choice dialog: its texts, its list entries and the clamping between
 * stored positions and list indices. The lists and ProgramState therefore agree that index i is
 * row i.
 */
#include "measurement/row_choice.h"

#include <QCoreApplication>

#include "core/program_state.h"

#include <algorithm>
#include <cstdint>

namespace rad::rowchoice {

QString caption() { return QCoreApplication::translate("Measurement", "Vykonávané riadky"); }

QString routeLabel(int route) {
    return route == 2 ? QCoreApplication::translate("Measurement", "TRASA 2")
                      : QCoreApplication::translate("Measurement", "TRASA 1");
}

QString startButtonText() { return QCoreApplication::translate("Measurement", "Št&art merania"); }

QString closeButtonText() { return QCoreApplication::translate("Measurement", "&Zavrieť"); }

QStringList rowEntries(int rowCount) {
    QStringList entries;
    // The loop is inclusive. rowCount 3 gives "0", "1", "2", "3"; a negative count gives "0"
    // alone.
    for (int row = 0; row <= std::max(rowCount, 0); ++row) entries << QString::number(row);
    return entries;
}

int offeredRow(int position, int rowCount) {
    // For example, position 12 with rowCount 8 offers 8, and -1 offers 0.
    return std::clamp(position, 0, std::max(rowCount, 0));
}

int offeredRow1(const ProgramState& state) { return offeredRow(state.RowPos1, state.RowCount); }

int offeredRow2(const ProgramState& state) { return offeredRow(state.RowPos2, state.RowCount); }

void storeChosenRows(ProgramState& state, int row1, int row2) {
    // The same clamp as offeredRow, so the int16 values stay within 0..RowCount.
    state.RowPos1 = std::int16_t(offeredRow(row1, state.RowCount));
    state.RowPos2 = std::int16_t(offeredRow(row2, state.RowCount));
}

void storeNoRows(ProgramState& state) {
    state.RowPos1 = 0;
    state.RowPos2 = 0;
}

}  // namespace rad::rowchoice
