#pragma once

// Date-times as the program writes them into cells, the chamber registry and
// plateau files. Date-times are naive local times: differences are calendar
// arithmetic without time zones or daylight saving.

#include <QDateTime>
#include <QString>

#include <optional>

namespace rad::dates {

// "dd.mm.yyyy hh:nn", as in the route tables and the chamber registry.
QString formatTable(const QDateTime& dateTime);
// "hh:nn dd.mm.yyyy", the proposal of the chamber list's date cell.
QString formatTimeFirst(const QDateTime& dateTime);
// "dd.mm.yyyy hh.nn.ss", as in plateau files.
QString formatPlateau(const QDateTime& dateTime);

// Reads "d.m.yyyy h:nn" (also with seconds, ":" or "." between the time
// fields as in "d.m.yyyy h.nn.ss"), the time-first "h:nn d.m.yyyy", and a date
// alone as midnight; blanks around it ignored. The result is naive. Nothing
// when the text is not a valid date and time (an unfilled mask included).
std::optional<QDateTime> parse(const QString& text);

// Hours from `from` to `to` on the calendar (negative when `to` is earlier).
// Only the date and time fields count, so every day has 24 hours whatever
// time zone setting the values carry. Not a number when either value is invalid.
double hoursBetween(const QDateTime& from, const QDateTime& to);
// Days from `from` to `to`, with the fraction of the day; as hoursBetween.
double daysBetween(const QDateTime& from, const QDateTime& to);

// A naive date-time (no zone) from its parts.
QDateTime naive(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace rad::dates
