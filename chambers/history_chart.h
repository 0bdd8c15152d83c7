#pragma once

// The calibration history of one chamber as the history windows show it:
// graf_u the efficiencies of its efficiency record, graf_p the background
// rates of its background record. All entries go into the list `list`, one
// line each; up to 20 of them into the bar chart `GRAF`, whose 20 rows follow
// the line selected in the list.

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rad {

enum class HistoryKind { Efficiency, Background };

inline constexpr int kHistoryChartRows = 20;

// One entry as shown: its date text (16 characters as stored) and its value.
struct HistoryEntry {
    QString dateText;
    float value = 0;
};

struct History {
    // The count stored in the file; 0 or less when it holds no entries.
    std::int16_t storedCount = 0;
    // The entries read (HistoryDates and HistoryValues; their number is HistoryCount).
    std::vector<HistoryEntry> entries;
    // The text of a read failure or of damage, shown to the operator; empty when none.
    QString problem;
};

// The efficiency shown: the stored one when it is above 0, else 0.
float shownEfficiency(float stored);
// The background rate shown, impulses per second: counts / seconds when both
// are above 0, else 0.
float shownBackgroundRate(float counts, std::int16_t seconds);

// Nacti_uci / Nacti_poz: the record file at `path` with the values shown.
History LoadHistory(HistoryKind kind, const QString& path);

// A list line: the 16-character date text, " --> ", the value formatted "0.0000".
QString historyLine(const HistoryEntry& entry, QChar decimalSeparator);
QStringList historyLines(const std::vector<HistoryEntry>& entries, QChar decimalSeparator);

struct ChartRow {
    float value = 0;
    QString label;

    friend bool operator==(const ChartRow&, const ChartRow&) = default;
};
using ChartRows = std::array<ChartRow, kHistoryChartRows>;

// Malu_graf_U_New: every row 0, labelled "1".."20".
ChartRows newChart();
// Maluj_graf_U: with fewer than 20 entries, entry i on row i labelled with
// its number i and the other rows 0 without a label; with 20 or more, the
// first 20 entries labelled with their date texts.
ChartRows drawChart(const std::vector<HistoryEntry>& entries);
// The first entry shown (from 1) once list line `line` (from 0) is selected:
// min(line + 1, count - 19). Nothing with fewer than 20 entries, whose chart
// does not move.
std::optional<int> chartStart(int count, int line);
// Entries start..start+19 on rows 1..20, labelled with their date texts.
ChartRows chartFrom(const std::vector<HistoryEntry>& entries, int start);

// The labels of the rows made distinct and non-empty for a category axis,
// which keeps only one of equal labels and none that is empty: a repeated or
// empty label gets trailing blanks, so it reads the same.
QStringList distinctLabels(const ChartRows& rows);

// The state of one history window: the list lines, the chart rows and
// `posun` (the first entry shown minus 1).
class HistoryChart {
public:
    HistoryChart(History history, QChar decimalSeparator);

    const History& history() const { return history_; }
    const QStringList& lines() const { return lines_; }
    const ChartRows& rows() const { return rows_; }
    int posun() const { return posun_; }
    int count() const { return int(history_.entries.size()); }

    // The list line selected when the window opens: the first, when there is one.
    std::optional<int> initialLine() const;
    // List line `line` (from 0) was selected: the chart moves to it. True when
    // the rows changed.
    bool select(int line);

private:
    History history_;
    QStringList lines_;
    ChartRows rows_;
    int posun_ = 0;
};

}  // namespace rad
