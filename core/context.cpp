#include "core/context.h"

#include <QLocale>

namespace rad {

Context::Context(const Variant& variant, QString programFolder, Operator& op, Clock& clock,
                 QChar decimalSeparator)
    : variant(variant),
      programFolder(std::move(programFolder)),
      op(op),
      clock(clock),
      decimalSeparator(decimalSeparator) {}

QString Context::path(const QString& relative) const {
    return programFolder + QLatin1Char('/') + relative;
}

QChar systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

}  // namespace rad
