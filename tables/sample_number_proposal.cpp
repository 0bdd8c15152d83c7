#include "tables/sample_number_proposal.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace rad {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text as a number when it is one as a whole: an optional sign, digits
// and at most one decimal separator.
std::optional<double> wholeNumber(const QString& text, QChar decimalSeparator) {
    const QString sep = QRegularExpression::escape(QString(decimalSeparator));
    const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:%1[0-9]*)?|%1[0-9]+))\\s*$").arg(sep));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString plain = m.captured(1);
    plain.replace(decimalSeparator, u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString numberText(double value, QChar decimalSeparator) {
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

// Counts the trailing digits up by one with carry: "B-7" -> "B-8", "A9" -> "A10".
QString countUpTrailingDigits(QString text) {
    qsizetype i = text.size() - 1;
    while (i >= 0 && isAsciiDigit(text[i])) {
        if (text[i] != u'9') {
            text[i] = QChar(text[i].unicode() + 1);
            return text;
        }
        text[i] = u'0';
        --i;
    }
    text.insert(i + 1, u'1');
    return text;
}

}  // namespace

QString nextSampleNumber(const QString& previous, QChar decimalSeparator) {
    if (const std::optional<double> value = wholeNumber(previous, decimalSeparator)) {
        return numberText(*value + 1, decimalSeparator);
    }
    if (!previous.isEmpty() && isAsciiDigit(previous.back())) {
        return countUpTrailingDigits(previous);
    }
    return previous;
}

}  // namespace rad
