#include "analysis/evaluation_inputs.h"

#include <QCoreApplication>

#include "tables/route_table.h"

namespace rad {

namespace {

QString partName(InputPart part) {
    switch (part) {
        case InputPart::Counts:
            return QCoreApplication::translate("Analysis", "počet impulzov");
        case InputPart::Time:
            return QCoreApplication::translate("Analysis", "čas");
        case InputPart::Volume:
            return QStringLiteral("objem");
        case InputPart::Efficiency:
            return QCoreApplication::translate("Analysis", "účinnosť");
        case InputPart::StandardActivity:
            return QCoreApplication::translate("Analysis", "aktivita etalónu");
    }
    return QString();
}

std::optional<InputFault> check(int column, const QString& text, num::NumberKind kind,
                                InputPart part) {
    const num::PlainNumber n = num::readPlainNumber(text, kind);
    if (n) return std::nullopt;
    // A part that holds nothing but blanks is missing rather than wrong.
    if (text.trimmed().isEmpty()) return InputFault{column, part, QString(), std::nullopt};
    return InputFault{column, part, text.trimmed(), n.fault};
}

}  // namespace

bool notYetCounted(const RouteTable& table, int row, int countsColumn) {
    return table.cell(row, countsColumn).trimmed().isEmpty();
}

std::optional<InputFault> checkCountsCell(const RouteTable& table, int row, int column,
                                          bool pairRequired) {
    const num::PairText pair = num::splitPair(table.cell(row, column));
    if (!pair.hasSlash) {
        if (!pairRequired) return std::nullopt;
        return InputFault{column, InputPart::Time, QString(), std::nullopt};
    }
    return firstFault({check(column, pair.first, num::NumberKind::Count, InputPart::Counts),
                       check(column, pair.second, num::NumberKind::Time, InputPart::Time)});
}

std::optional<InputFault> checkNumberCell(const RouteTable& table, int row, int column,
                                          num::NumberKind kind, InputPart part) {
    return check(column, table.cell(row, column), kind, part);
}

std::optional<InputFault> firstFault(std::initializer_list<std::optional<InputFault>> checks) {
    for (const std::optional<InputFault>& c : checks) {
        if (c) return c;
    }
    return std::nullopt;
}

QString describe(const RouteTable& table, int row, const InputFault& fault) {
    // The header as the table shows it: the table keeps its source text.
    const QString header =
        QCoreApplication::translate("Tables", table.header(fault.column).toUtf8().constData())
            .trimmed();
    QString text = QCoreApplication::translate("Analysis", "TRASA %1, riadok %2, stĺpec ")
                       .arg(table.route())
                       .arg(row);
    text += header.isEmpty() ? QString::number(fault.column)
                             : QLatin1Char('"') + header + QLatin1Char('"');
    text += QStringLiteral(": ") + partName(fault.part);
    if (!fault.fault) return text + QCoreApplication::translate("Analysis", " chýba.");
    return text + QStringLiteral(" \"") + fault.text + QStringLiteral("\" ") +
           num::describe(*fault.fault) + QLatin1Char('.');
}

}  // namespace rad
