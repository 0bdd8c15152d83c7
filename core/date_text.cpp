#include "core/date_text.h"

#include <QRegularExpression>

namespace rad::dates {

QDateTime naive(int year, int month, int day, int hour, int minute, int second) {
    // UTC stands for "no zone": naive date-times never meet daylight saving.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString formatTable(const QDateTime& dt) {
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString formatTimeFirst(const QDateTime& dt) {
    return dt.toString(QStringLiteral("hh:mm dd.MM.yyyy"));
}

QString formatPlateau(const QDateTime& dt) {
    return dt.toString(QStringLiteral("dd.MM.yyyy hh.mm.ss"));
}

std::optional<QDateTime> parse(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?)?\s*$)"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid()) return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

double hoursBetween(const QDateTime& from, const QDateTime& to) {
    return double(from.msecsTo(to)) / 3'600'000.0;
}

double daysBetween(const QDateTime& from, const QDateTime& to) {
    return double(from.msecsTo(to)) / 86'400'000.0;
}

}  // namespace rad::dates
