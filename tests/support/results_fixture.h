#pragma once

// Results files (*.rad) written by hand from their layout, for the tests of
// what reads them: "NEW", the row count, then for each route the header line
// and the rows, 25 tab-terminated cells each, CP1250 and CR LF.

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace rad::test {

// The cells of one row by table column (1..25); missing ones are empty.
using FixtureRow = std::map<int, QString>;

// zelvan's header line; `route2` may be shorter than `route1` (or the other
// way): both routes get the larger row count, padded with empty rows.
QByteArray resultsFixture(const std::vector<FixtureRow>& route1,
                          const std::vector<FixtureRow>& route2 = {});

}  // namespace rad::test
