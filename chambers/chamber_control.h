#pragma once

// The control chart of a chamber in use: its record file (the efficiency
// record, or the background record where the program keeps one) read as the
// history windows read it, with the baseline kontrola.cfg holds for it.

#include "chambers/control_baseline.h"
#include "chambers/control_chart.h"

#include "core/result.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace rad {

struct Context;

struct ChamberChart {
    control::Chart chart;
    // A problem with the record file (its entries before it are charted), or
    // with the chamber name as a file name.
    QString recordProblem;
    // Lines of kontrola.cfg that could not be read.
    QStringList baselineProblems;
};

// `name` as the registry holds it or without its trailing blanks.
ChamberChart LoadControlChart(const Context& ctx, const QString& name, control::Kind kind,
                              const control::Baselines& baselines);
ChamberChart LoadControlChart(const Context& ctx, const QString& name, control::Kind kind);

// What the control charts of `name` are read from, as a text that changes
// whenever one of its files does: the size and modification time of the
// record file of each kind the program keeps and of kontrola.cfg. A window
// that shows a chart or a verdict reads them again only when this changed.
QString ControlInputsStamp(const Context& ctx, const QString& name);

// The kinds of chart the program keeps: efficiency, and background where the
// program keeps background records.
std::vector<control::Kind> ControlKinds(const Context& ctx);

// "Kontrola" in the chamber list: the verdict of the last entry of each kind
// the program keeps, e.g. "ú: v poriadku  p: varovanie"; the kinds without a
// verdict are left out, so a chamber without baselines shows nothing.
QString ControlSummary(const Context& ctx, const QString& name,
                       const control::Baselines& baselines);

// The line of a point in the chart window's list: entry number, date text,
// " --> ", the value "0.0000E+00", then its marks: "2σ" or "3σ" beyond the
// limits and "P1".."P4" for the rules it completes.
QString ControlPointLine(const control::Point& point, QChar decimalSeparator);

// What the chart window says under the chart: the limits, or why there are
// none, and the verdict of the last entry.
QStringList ControlChartNotes(const control::Chart& chart, QChar decimalSeparator);

// The operator froze entries first..last of the chamber's record as the
// baseline of `kind`: kontrola.cfg gets the line (replacing one of the same
// chamber and kind) and is written; a failure is shown and returned.
Status FreezeBaseline(Context& ctx, const QString& name, control::Kind kind,
                      control::BaselineRange range);
// The baseline of the chamber and kind is dropped from kontrola.cfg.
Status DropBaseline(Context& ctx, const QString& name, control::Kind kind);

}  // namespace rad
