/*
 * Turns a chamber's efficiency or background record into what a history window shows. LoadHistory
 * reads the record and converts each entry to a shown value, and historyLines formats the list.
 * The chart rows come from newChart, drawChart or chartFrom. HistoryChart holds these together:
 * its constructor draws from the entries only when the stored count is above 0. select moves the
 * 20-row window to the selected list line and keeps posun as the first entry shown minus 1.
 */
#include "chambers/history_chart.h"

#include "chambers/record_files.h"
#include "core/numbers.h"

#include <QSet>

#include <algorithm>

namespace rad {

namespace {

const QString kArrow = QStringLiteral(" --> ");
const QString kValuePicture = QStringLiteral("0.0000");

}  // namespace

// Zero, negative and NaN stored values all show as 0, because each fails the test.
float shownEfficiency(float stored) { return stored > 0 ? stored : 0.0f; }

float shownBackgroundRate(float counts, std::int16_t seconds) {
    // For example, 300 counts over 60 seconds give 5 impulses per second; seconds of 0 or less
    // give 0 rather than a division.
    if (counts > 0 && seconds > 0) return counts / float(seconds);
    return 0.0f;
}

History LoadHistory(HistoryKind kind, const QString& path) {
    History history;
    if (kind == HistoryKind::Efficiency) {
        EfficiencyRecord record = ReadEfficiencyRecord(path);
        history.storedCount = record.count;
        history.problem = std::move(record.problem);
        history.entries.reserve(record.entries.size());
        for (EfficiencyEntry& e : record.entries) {
            // The date texts are moved out of the record, which is not used afterwards.
            history.entries.push_back({std::move(e.dateText), shownEfficiency(e.efficiency)});
        }
    } else {
        BackgroundRecord record = ReadBackgroundRecord(path);
        history.storedCount = record.count;
        history.problem = std::move(record.problem);
        history.entries.reserve(record.entries.size());
        for (BackgroundEntry& e : record.entries) {
            history.entries.push_back(
                {std::move(e.dateText), shownBackgroundRate(e.counts, e.seconds)});
        }
    }
    return history;
}

QString historyLine(const HistoryEntry& entry, QChar decimalSeparator) {
    return entry.dateText + kArrow +
           num::formatPicture(double(entry.value), kValuePicture, decimalSeparator);
}

QStringList historyLines(const std::vector<HistoryEntry>& entries, QChar decimalSeparator) {
    QStringList lines;
    lines.reserve(qsizetype(entries.size()));
    for (const HistoryEntry& e : entries) lines.append(historyLine(e, decimalSeparator));
    return lines;
}

ChartRows newChart() {
    ChartRows rows;
    for (int i = 0; i < kHistoryChartRows; ++i) rows[size_t(i)] = {0.0f, QString::number(i + 1)};
    return rows;
}

ChartRows drawChart(const std::vector<HistoryEntry>& entries) {
    // With 20 or more entries the rows are the same as selecting start 1, labelled with dates.
    if (entries.size() >= size_t(kHistoryChartRows)) return chartFrom(entries, 1);
    ChartRows rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rows past the last entry keep value 0 and an empty label.
        rows[i] = {entries[i].value, QString::number(i + 1)};
    }
    return rows;
}

std::optional<int> chartStart(int count, int line) {
    if (count < kHistoryChartRows || line < 0) return std::nullopt;
    return std::min(line + 1, count - (kHistoryChartRows - 1));
}

ChartRows chartFrom(const std::vector<HistoryEntry>& entries, int start) {
    ChartRows rows;
    for (int i = 0; i < kHistoryChartRows; ++i) {
        // `start` counts from 1, so start 1 on row 0 is index 0; rows that fall outside the
        // entries keep their default value and empty label.
        const qsizetype n = qsizetype(start) - 1 + i;  // 0-based entry
        if (n < 0 || n >= qsizetype(entries.size())) continue;
        rows[size_t(i)] = {entries[size_t(n)].value, entries[size_t(n)].dateText};
    }
    return rows;
}

QStringList distinctLabels(const ChartRows& rows) {
    QStringList labels;
    QSet<QString> used;
    for (const ChartRow& row : rows) {
        // A category axis drops an empty label as well.
        QString label = row.label.isEmpty() ? QStringLiteral(" ") : row.label;
        while (used.contains(label)) label += QLatin1Char(' ');
        used.insert(label);
        labels.append(label);
    }
    return labels;
}

// ---- HistoryChart -----------------------------------------------------------------

HistoryChart::HistoryChart(History history, QChar decimalSeparator)
    : history_(std::move(history)),
      lines_(historyLines(history_.entries, decimalSeparator)),
      rows_(newChart()) {
    // A file without a count above 0 is closed before anything is drawn.
    if (history_.storedCount > 0) rows_ = drawChart(history_.entries);
}

std::optional<int> HistoryChart::initialLine() const {
    // An empty record has no line to select.
    if (history_.entries.empty()) return std::nullopt;
    return 0;
}

bool HistoryChart::select(int line) {
    // With fewer than 20 entries or a negative line, chartStart gives nothing, and both the rows
    // and posun stay.
    const std::optional<int> start = chartStart(count(), line);
    if (!start) return false;
    ChartRows rows = chartFrom(history_.entries, *start);
    // posun is updated even when the rows turn out equal and false is returned.
    posun_ = *start - 1;
    if (rows == rows_) return false;
    rows_ = std::move(rows);
    return true;
}

}  // namespace rad
