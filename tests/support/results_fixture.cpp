/*
 * Builds the bytes of a results file for reader tests: a "NEW" line, the row count, then for each
 * route a header line followed by exactly that many rows. The line helper turns a row map into 25
 * CP1250 cells, each ended by a tab, closed by CR LF. The route helper pads the shorter route with
 * empty rows so that both routes carry the same count.
 */
#include "support/results_fixture.h"

#include "core/cp1250.h"

#include <QStringList>

#include <algorithm>

namespace rad::test {

namespace {

// Header texts in column order; route reads entry column - 1 for columns 1..25, so the list must
// hold all 25 or at() fails.
const QStringList kHeaders = {
    QStringLiteral("Kód"),
    QStringLiteral("č. vzorky"),
    QStringLiteral("Komora"),
    QStringLiteral("Popis"),
    QStringLiteral("t[s] / Opak"),
    QStringLiteral("V[l]"),
    QStringLiteral("Čas odberu"),
    QStringLiteral("Začiatok cirkulácie"),
    QStringLiteral("T cir.[min]"),
    QStringLiteral("Np[Imp] / t[s]"),
    QStringLiteral("Účinnosť [1/Bq.s]"),
    QStringLiteral("Nv[Imp] / t[s]"),
    QStringLiteral("Čas štartu"),
    QStringLiteral("Aktivita 222Rn [Bq/l]"),
    QStringLiteral("Nejm.vyz.akt.[Bq/l]"),
    QStringLiteral("Nejm.det.akt.[Bq/l]"),
    QStringLiteral("NMP[Bq/l]"),
    QStringLiteral("Rel.NMP[%]"),
    QStringLiteral("A / t1 [den] "),
    QStringLiteral("B / t2 [hod]"),
    QStringLiteral("C / t3 [hod]"),
    QStringLiteral("D / t4 [hod]"),
    QStringLiteral("N1"),
    QStringLiteral("N2"),
    QStringLiteral("N3"),
};

QByteArray line(const FixtureRow& row) {
    QByteArray text;
    // Map keys outside 1..25 are ignored, and a missing column still gets its tab, so a row
    // holding only column 3 gives two tabs, the text, then 23 tabs.
    for (int column = 1; column <= 25; ++column) {
        const auto it = row.find(column);
        if (it != row.end()) text += cp1250::encode(it->second);
        text += '\t';
    }
    return text + "\r\n";
}

QByteArray route(const std::vector<FixtureRow>& rows, std::size_t count) {
    FixtureRow header;
    for (int column = 1; column <= 25; ++column) header[column] = kHeaders.at(column - 1);
    QByteArray text = line(header);
    // Rows past the end of the route's own vector are empty: with 1 and 3 rows the count is 3, and
    // route 1 gets two lines of 25 bare tabs.
    for (std::size_t i = 0; i < count; ++i) text += line(i < rows.size() ? rows[i] : FixtureRow{});
    return text;
}

}  // namespace

QByteArray resultsFixture(const std::vector<FixtureRow>& route1,
                          const std::vector<FixtureRow>& route2) {
    // At least one row, so two empty routes still each get one empty row under their header.
    const std::size_t count = std::max<std::size_t>({route1.size(), route2.size(), 1});
    // The count sits between spaces, e.g. " 3 " for three rows.
    return "NEW\r\n " + QByteArray::number(static_cast<qulonglong>(count)) + " \r\n" +
           route(route1, count) + route(route2, count);
}

}  // namespace rad::test
