#pragma once

// `Form1` ("Vykonávané riadky"): before a run the operator picks the row of
// each route table to be measured next, or 0 when a route is not measured.
// Both lists hold the row numbers "0", "1", ..., `RowCount`; list entry i is
// row i. "Št&art merania" stores the chosen rows in `RowPos1` and `RowPos2`,
// "&Zavrieť" (or closing the window) stores 0 in both, which the start reads
// as "nothing to measure".

#include <QString>
#include <QStringList>

namespace rad {

struct ProgramState;

namespace rowchoice {

QString caption();              // "Vykonávané riadky"
QString routeLabel(int route);  // "TRASA 1", "TRASA 2"
QString startButtonText();      // "Št&art merania"
QString closeButtonText();      // "&Zavrieť"

// The entries of both lists: "0" .. rowCount ("0" alone when rowCount < 1).
QStringList rowEntries(int rowCount);

// The row a list offers for a stored position. A position outside
// 0..rowCount (a table made shorter since the last run, a damaged value) is
// moved to the nearest end: above rowCount offers the last row, below 0 offers
// 0; the list always has an entry selected.
int offeredRow(int position, int rowCount);

// The rows each list offers when the dialog is shown: RowPos1 and RowPos2 by
// offeredRow.
int offeredRow1(const ProgramState& state);
int offeredRow2(const ProgramState& state);

// "Št&art merania": the chosen rows become `RowPos1` and `RowPos2`; a row
// outside 0..`RowCount` is stored as offeredRow would offer it.
void storeChosenRows(ProgramState& state, int row1, int row2);

// "&Zavrieť" or the window closed: `RowPos1` = `RowPos2` = 0.
void storeNoRows(ProgramState& state);

}  // namespace rowchoice
}  // namespace rad
