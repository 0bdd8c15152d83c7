#include "analysis_226ra/radium_row.h"

#include "analysis_226ra/radium_texts.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "tables/route_table.h"

#include <algorithm>

namespace rad::radium {

namespace {

Error overflow() { return Error{num::describe(num::CalcError::Overflow)}; }

Result<QDateTime> readDate(const RouteTable& table, int row, int column, const QString& header) {
    const QString& text = table.cell(row, column);
    // An unfilled date mask holds only its separators: no date was entered.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return Error{text::missingDate() + header};
    const std::optional<QDateTime> date = dates::parse(text);
    if (!date)
        return Error{text::unreadableDate() + header + QStringLiteral(" (") + text +
                     QLatin1Char(')')};
    return *date;
}

}  // namespace

Result<CountsPair> readCountsPair(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    if (!parts.hasSlash) return CountsPair{};
    const Result<std::int32_t> time = num::roundToInt32(num::readNumber(parts.second));
    if (!time) return overflow();
    return CountsPair{float(num::readNumber(parts.first)), *time, true};
}

Result<RowFactors> readRowFactors(const RouteTable& table, int row, QChar decimalSeparator) {
    const Result<QDateTime> closing = readDate(table, row, VesselClosing, text::closingHeader());
    if (!closing) return closing.error();
    const Result<QDateTime> end = readDate(table, row, DeemanationEnd, text::deemanationHeader());
    if (!end) return end.error();
    const Result<QDateTime> start = readDate(table, row, StartTime, text::countingStartHeader());
    if (!start) return start.error();

    const std::optional<Factor> a = ingrowthFactor(*closing, *end);
    const std::optional<Factor> b = decayFactor(*end, *start);
    const std::optional<Factor> c =
        countingFactor(num::totalMeasuringTime(table.cell(row, TimeRepeats)));
    if (!a || !b || !c) return overflow();
    // No counting time: every result would be 0 whatever was counted.
    if (!(c->value > 0))
        return Error{text::noCountingFactor() + num::formatGeneral(c->value, decimalSeparator)};
    return RowFactors{*a, *b, *c};
}

}  // namespace rad::radium
