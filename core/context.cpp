/*
 * Binds the context to the subsystem objects it refers to, builds paths inside the program folder,
 * and reads the system locale's decimal separator.
 */
#include "core/context.h"

#include <QLocale>

namespace rad {

Context::Context(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
                 QChar decimalSeparator, ChamberRegistry& chambers, RouteTable& table1,
                 RouteTable& table2)
    : variant(variant),
      programFolder(std::move(programFolder)),
      op(op),
      clock(clock),
      decimalSeparator(decimalSeparator),
      chambers(chambers),
      table1(table1),
      table2(table2) {}

QString Context::path(const QString& relative) const {
    // Qt accepts "/" as the separator on every platform; `relative` should not begin with one,
    // since nothing strips it.
    return programFolder + QLatin1Char('/') + relative;
}

QChar systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // Only the first character is kept, and "." is used when the locale gives none.
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

}  // namespace rad
