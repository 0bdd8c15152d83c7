/*
 * Builds CSV fields: quoting when a separator, quote or line break appears, plus an apostrophe
 * guard on texts that a spreadsheet would read as formulas.
 */
#include "core/csv_field.h"

#include <QRegularExpression>

namespace rad::csv {

QString quoted(const QString& text) {
    static const QString special = QStringLiteral(";\"\r\n");
    bool quote = false;
    for (const QChar c : text) quote = quote || special.contains(c);
    if (!quote) return text;
    QString out = text;
    // Inner quotes are doubled, so a"b becomes "a""b".
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool isNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:\\d+(?:[.,]\\d*)?|[.,]\\d+)(?:[eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

QString textField(const QString& text) {
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    // "-5" is a number and stays as it is; "-x" becomes '-x; "=1;2" becomes "'=1;2", quoted
    // because of the ";".
    if (!text.isEmpty() && formulaStart.contains(text.front()) && !isNumber(text))
        return quoted(QLatin1Char('\'') + text);
    return quoted(text);
}

}  // namespace rad::csv
