/*
 * Reads what a 226Ra row gives its computation. readCountsPair splits one counts/time cell into a
 * CountsPair. readRowFactors checks the three date cells, parses them, and works out A, B and C in
 * that order, returning either the factors or the reasons it cannot: faults, or the column of the
 * factor that could not be formed.
 */
#include "analysis_226ra/radium_row.h"

#include "analysis_226ra/radium_texts.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "tables/route_table.h"

#include <algorithm>

namespace rad::radium {

namespace {

// The Error carrying the text num::describe gives for CalcError::Overflow; readCountsPair returns
// it for a time that does not round into 32 bits.
Error overflow() { return Error{num::describe(num::CalcError::Overflow)}; }

}  // namespace

Result<CountsPair> readCountsPair(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    // A cell without a slash is not an error: it gives the default pair (counts 0, time 0,
    // hasSlash false), and the caller decides what an unpaired cell means.
    if (!parts.hasSlash) return CountsPair{};
    const Result<std::int32_t> time = num::roundToInt32(num::readNumber(parts.second));
    if (!time) return overflow();
    // Only the time can fail; the counts are read as given and narrowed to float.
    return CountsPair{float(num::readNumber(parts.first)), *time, true};
}

FactorsRead readRowFactors(const RouteTable& table, int row, QChar decimalSeparator) {
    FactorsRead read;
    read.faults = allFaults({checkDateCell(table, row, VesselClosing),
                             checkDateCell(table, row, DeemanationEnd),
                             checkDateCell(table, row, StartTime)});
    // All three date cells are checked before any is parsed, and their faults are gathered
    // together rather than stopping at the first, so the dereferences below rely on that check
    // having passed.
    if (!read.faults.empty()) return read;
    const QDateTime closing = *dates::parse(table.cell(row, VesselClosing));
    const QDateTime end = *dates::parse(table.cell(row, DeemanationEnd));
    const QDateTime start = *dates::parse(table.cell(row, StartTime));

    const std::optional<Factor> a = ingrowthFactor(closing, end);
    const std::optional<Factor> b = decayFactor(end, start);
    const std::optional<Factor> c =
        countingFactor(num::totalMeasuringTime(table.cell(row, TimeRepeats)));
    const std::pair<int, const std::optional<Factor>*> all[] = {
        {FactorA, &a}, {FactorB, &b}, {FactorC, &c}};
    // Order A, B, C matters: the first factor that could not be formed sets overflowColumn and
    // returns at once. Faults already pushed for an earlier factor of 0 or less stay in
    // read.faults beside it; for example A = -1 and B unformed gives one fault and overflowColumn
    // FactorB.
    for (const auto& [column, factor] : all) {
        if (!*factor) {
            read.overflowColumn = column;
            return read;
        }
        if (!((*factor)->value > 0))
            read.faults.push_back(factorNotPositive(column, (*factor)->value, decimalSeparator));
    }
    // factors is set only when no factor is 0 or less, so the caller finds factors, faults or
    // overflowColumn, and never factors together with either of the others.
    if (read.faults.empty()) read.factors = RowFactors{*a, *b, *c};
    return read;
}

}  // namespace rad::radium
