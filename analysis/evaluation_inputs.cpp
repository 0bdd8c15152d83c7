/*
 * Checks the cells of a counted route-table row and puts each fault into words that name the
 * route, row and column. Every check function yields at most one InputFault per cell, built by
 * check(): no fault when num::readPlainNumber reads the text as a number of its kind, a missing
 * part when the text is blank, and otherwise the trimmed text with the reader's fault. allFaults
 * and firstFault gather several checks, and describe words the faults through place() and
 * partName(). outsideSample separately lists cells that read cleanly but lie beyond the sample
 * bounds.
 */
#include "analysis/evaluation_inputs.h"

#include <QCoreApplication>

#include "core/date_text.h"
#include "tables/route_table.h"

#include <algorithm>

namespace rad {

namespace {

// A value outside the enumeration gets an empty name, so describe would then write the place
// followed directly by the rest of the sentence.
QString partName(InputPart part) {
    switch (part) {
        case InputPart::Counts:
            return QCoreApplication::translate("Analysis", "počet impulzov");
        case InputPart::Time:
            return QCoreApplication::translate("Analysis", "čas");
        case InputPart::Volume:
            return QCoreApplication::translate("Analysis", "objem");
        case InputPart::Efficiency:
            return QCoreApplication::translate("Analysis", "účinnosť");
        case InputPart::StandardActivity:
            return QCoreApplication::translate("Analysis", "aktivita etalónu");
        case InputPart::Factor:
            return QCoreApplication::translate("Analysis", "konštanta");
        case InputPart::Date:
            return QCoreApplication::translate("Analysis", "dátum");
        case InputPart::Duration:
            return QCoreApplication::translate("Analysis", "doba cirkulácie");
        case InputPart::CountRate:
            return QCoreApplication::translate("Analysis", "početnosť");
    }
    return QString();
}

// A valid reading ends the check before the text is looked at. For an invalid one, the reader's
// own fault is kept so that describe can word it with num::describe.
std::optional<InputFault> check(int column, const QString& text, num::NumberKind kind,
                                InputPart part) {
    const num::PlainNumber n = num::readPlainNumber(text, kind);
    if (n) return std::nullopt;
    // A part that holds nothing but blanks is missing rather than wrong.
    if (text.trimmed().isEmpty()) return InputFault{column, part, QString(), std::nullopt};
    // The stored text is trimmed, so a cell holding " abc " is quoted as "abc".
    return InputFault{column, part, text.trimmed(), n.fault};
}

// The bound is narrowed to float before formatting, so bounds print the same way factorNotPositive
// prints its values.
QString number(double value, QChar decimalSeparator) {
    return num::formatGeneral(float(value), decimalSeparator);
}

}  // namespace

// Blanks alone count as empty, so a cell of spaces still marks the row as not yet counted.
bool notYetCounted(const RouteTable& table, int row, int countsColumn) {
    return table.cell(row, countsColumn).trimmed().isEmpty();
}

std::optional<InputFault> checkCountsCell(const RouteTable& table, int row, int column,
                                          bool pairRequired) {
    const num::PairText pair = num::splitPair(table.cell(row, column));
    // A cell without "/" is taken as a pair whose time is missing. When no pair is required its
    // text is not checked at all, so even a non-number passes here.
    if (!pair.hasSlash) {
        if (!pairRequired) return std::nullopt;
        return InputFault{column, InputPart::Time, QString(), std::nullopt};
    }
    // Only the first fault of the pair is returned: for "abc/xyz" the counts fault is reported and
    // the time's is not.
    return firstFault({check(column, pair.first, num::NumberKind::Count, InputPart::Counts),
                       check(column, pair.second, num::NumberKind::Time, InputPart::Time)});
}

std::optional<InputFault> checkNumberCell(const RouteTable& table, int row, int column,
                                          num::NumberKind kind, InputPart part) {
    return check(column, table.cell(row, column), kind, part);
}

std::optional<InputFault> checkFactorCell(const RouteTable& table, int row, int column) {
    const num::PairText pair = num::splitPair(table.cell(row, column));
    // Only the factor before "/" is checked; whatever follows the slash is not read here.
    if (!pair.hasSlash) return InputFault{column, InputPart::Factor, QString(), std::nullopt};
    return check(column, pair.first, num::NumberKind::Positive, InputPart::Factor);
}

std::optional<InputFault> checkDateCell(const RouteTable& table, int row, int column) {
    const QString& text = table.cell(row, column);
    // An unfilled date mask holds only its separators: no date was entered.
    if (std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isSpace() || c == QLatin1Char('.') || c == QLatin1Char(':');
        }))
        return InputFault{column, InputPart::Date, QString(), std::nullopt};
    if (dates::parse(text)) return std::nullopt;
    // A filled text that dates::parse rejects is marked NotANumber; describe words every Date
    // fault as "nie je dátum" instead of calling num::describe.
    return InputFault{column, InputPart::Date, text.trimmed(), num::NumberFault::NotANumber};
}

// The fault's text is the computed value formatted with the given separator, because the cell's
// own text is not the number that failed.
InputFault factorNotPositive(int column, float value, QChar decimalSeparator) {
    return InputFault{column, InputPart::Factor, num::formatGeneral(value, decimalSeparator),
                      num::NumberFault::NotPositive};
}

// Disengaged optionals are skipped, so an empty list or checks that all pass give an empty vector.
std::vector<InputFault> allFaults(std::initializer_list<std::optional<InputFault>> checks) {
    std::vector<InputFault> faults;
    for (const std::optional<InputFault>& c : checks) {
        if (c) faults.push_back(*c);
    }
    return faults;
}

// The first engaged optional in list order wins, so the order of the arguments decides which of
// several faults is kept.
std::optional<InputFault> firstFault(std::initializer_list<std::optional<InputFault>> checks) {
    for (const std::optional<InputFault>& c : checks) {
        if (c) return c;
    }
    return std::nullopt;
}

QString place(const RouteTable& table, int row, int column) {
    // The header as the table shows it: the table keeps its source text.
    const QString header =
        QCoreApplication::translate("Tables", table.header(column).toUtf8().constData()).trimmed();
    QString text = QCoreApplication::translate("Analysis", "TRASA %1, riadok %2, stĺpec ")
                       .arg(table.route())
                       .arg(row);
    // A header that is blank after trimming falls back to the column number, for example: TRASA 2,
    // riadok 5, stĺpec 7.
    return text + (header.isEmpty() ? QString::number(column)
                                    : QLatin1Char('"') + header + QLatin1Char('"'));
}

QString describe(const RouteTable& table, int row, const InputFault& fault) {
    const QString text =
        place(table, row, fault.column) + QStringLiteral(": ") + partName(fault.part);
    // A fault with no kind is a missing part: the sentence ends in " chýba." and quotes no text.
    if (!fault.fault) return text + QCoreApplication::translate("Analysis", " chýba.");
    const QString why = fault.part == InputPart::Date
                            ? QCoreApplication::translate("Analysis", "nie je dátum")
                            : num::describe(*fault.fault);
    // For example, a time "0" gives the place, then ": čas "0" ", then the reader's description
    // and a full stop.
    return text + QStringLiteral(" \"") + fault.text + QStringLiteral("\" ") + why +
           QLatin1Char('.');
}

QStringList describe(const RouteTable& table, int row, const std::vector<InputFault>& faults) {
    QStringList lines;
    for (const InputFault& fault : faults) lines.append(describe(table, row, fault));
    return lines;
}

// Only values that read as plain numbers of their kind are compared here; unreadable cells produce
// no line, because the refusal checks report them.
QStringList outsideSample(const RouteTable& table, int row, BoundedCells cells,
                          QChar decimalSeparator) {
    QStringList lines;
    const auto outside = [&](int column, InputPart part, const QString& text,
                             const QString& bounds) {
        lines.append(
            place(table, row, column) + QStringLiteral(": ") + partName(part) +
            QStringLiteral(" \"") + text.trimmed() + QStringLiteral("\" ") +
            QCoreApplication::translate("Analysis", "je mimo rozsahu vzorky (%1).").arg(bounds));
    };
    const auto fromTo = [&](double least, double most, const QString& unit) {
        return QCoreApplication::translate("Analysis", "od %1 do %2 %3")
            .arg(number(least, decimalSeparator), number(most, decimalSeparator), unit);
    };

    // Volume and efficiency are looked at only for a sample row. The bounds are inclusive, so
    // exactly 0.001 l or 10 l is not named.
    if (cells == BoundedCells::Sample) {
        const QString& volumeText = table.cell(row, Volume);
        const num::PlainNumber volume = num::readPlainNumber(volumeText, num::NumberKind::Positive);
        if (volume && (volume.value < sample::kLeastVolume || volume.value > sample::kMostVolume))
            outside(Volume, InputPart::Volume, volumeText,
                    fromTo(sample::kLeastVolume, sample::kMostVolume, QStringLiteral("l")));
        const QString& effText = table.cell(row, RowEfficiency);
        const num::PlainNumber eff = num::readPlainNumber(effText, num::NumberKind::Positive);
        if (eff && (eff.value < sample::kLeastEfficiency || eff.value > sample::kMostEfficiency))
            outside(RowEfficiency, InputPart::Efficiency, effText,
                    fromTo(sample::kLeastEfficiency, sample::kMostEfficiency,
                           QCoreApplication::translate("Analysis", "1/(Bq.s)")));
    }
    // Both counts columns are looked at for every kind of row. A cell without "/" or with an
    // unreadable part is skipped. Otherwise the rate must exceed 1e5 to be named: "700000/5" gives
    // 140000 Imp/s and is listed, while "500000/5" gives exactly 1e5 and is not.
    for (int column : {BackgroundCountsTime, SampleCountsTime}) {
        const QString& text = table.cell(row, column);
        const num::PairText pair = num::splitPair(text);
        if (!pair.hasSlash) continue;
        const num::PlainNumber counts = num::readPlainNumber(pair.first, num::NumberKind::Count);
        const num::PlainNumber time = num::readPlainNumber(pair.second, num::NumberKind::Time);
        if (!counts || !time || counts.value / time.value <= sample::kMostCountRate) continue;
        outside(column, InputPart::CountRate, text,
                QCoreApplication::translate("Analysis", "najviac %1 Imp/s")
                    .arg(number(sample::kMostCountRate, decimalSeparator)));
    }
    return lines;
}

}  // namespace rad
