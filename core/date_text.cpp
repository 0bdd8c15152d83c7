/*
 * Formats and parses naive date-times held as UTC values, standing for "no zone". Parsing tries a
 * date-first pattern and then a time-first pattern, and passes the captured fields, in
 * day-month-year-hour-minute-second order, to build(), which validates them. Differences between
 * date-times count whole days of 24 hours plus the time-of-day difference, so daylight saving
 * never shifts them.
 */
#include "core/date_text.h"

#include <QRegularExpression>

#include <limits>

namespace rad::dates {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

// Calendar milliseconds between two date-times read as wall-clock fields, so
// a day is 24 hours whatever time zone setting the values carry (a local time across a
// daylight-saving change included).
qint64 calendarMsecs(const QDateTime& from, const QDateTime& to) {
    // From 30.3 23:00 to 31.3 01:00: 1 day is 86,400,000 ms, and 23:00 to 01:00 is -79,200,000 ms,
    // which gives 7,200,000 ms, or 2 hours.
    return from.date().daysTo(to.date()) * kMsPerDay + from.time().msecsTo(to.time());
}

std::optional<QDateTime> build(const QString& day, const QString& month, const QString& year,
                               const QString& hour, const QString& minute, const QString& second) {
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    // Impossible dates such as 31.2.2024 fail here and give nothing.
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    // Both patterns capture minutes whenever they capture hours; an empty hour means a date alone,
    // which becomes midnight.
    if (!hour.isEmpty()) {
        // A missing second counts as 0; an hour of 25 makes the time invalid and the text
        // unreadable.
        time = QTime(hour.toInt(), minute.toInt(), second.isEmpty() ? 0 : second.toInt());
        if (!time.isValid()) return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

QDateTime naive(int year, int month, int day, int hour, int minute, int second) {
    // UTC stands for "no zone": naive date-times never meet daylight saving.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString formatTable(const QDateTime& dt) { return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm")); }

QString formatTimeFirst(const QDateTime& dt) {
    return dt.toString(QStringLiteral("hh:mm dd.MM.yyyy"));
}

QString formatPlateau(const QDateTime& dt) {
    return dt.toString(QStringLiteral("dd.MM.yyyy hh.mm.ss"));
}

std::optional<QDateTime> parse(const QString& text) {
    // Only ASCII digits: digits of other scripts make no date.
    static const QRegularExpression dateFirst(QStringLiteral(
        R"(^\s*([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})(?:\s+([0-9]{1,2})[:.]([0-9]{1,2})(?:[:.]([0-9]{1,2}))?)?\s*$)"));
    static const QRegularExpression timeFirst(QStringLiteral(
        R"(^\s*([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?\s+([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})\s*$)"));
    if (const auto m = dateFirst.match(text); m.hasMatch()) {
        return build(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                     m.captured(6));
    }
    if (const auto m = timeFirst.match(text); m.hasMatch()) {
        // The time-first captures are reordered here into build()'s day, month, year, hour,
        // minute, second order.
        return build(m.captured(4), m.captured(5), m.captured(6), m.captured(1), m.captured(2),
                     m.captured(3));
    }
    return std::nullopt;
}

double hoursBetween(const QDateTime& from, const QDateTime& to) {
    // Returning NaN keeps an invalid date from passing as a zero difference.
    if (!from.isValid() || !to.isValid()) return std::numeric_limits<double>::quiet_NaN();
    return double(calendarMsecs(from, to)) / 3'600'000.0;
}

double daysBetween(const QDateTime& from, const QDateTime& to) {
    if (!from.isValid() || !to.isValid()) return std::numeric_limits<double>::quiet_NaN();
    return double(calendarMsecs(from, to)) / double(kMsPerDay);
}

}  // namespace rad::dates
