/*
 * Builds a chamber's control charts from its efficiency or background record file and the
 * baselines read from kontrola.cfg, and formats their points, notes and verdicts for the windows.
 * LoadControlChart builds the record path from the registry form of the name, loads the history,
 * and passes its entries with the chamber's baseline range to control::buildChart.
 * ControlInputsStamp lets a window skip reloading when no input file changed. FreezeBaseline and
 * DropBaseline both go through changeBaselines, which rereads kontrola.cfg, asks before dropping
 * lines it cannot read, applies the edit and rewrites the file.
 */
#include "chambers/chamber_control.h"

#include "chambers/history_chart.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace rad {

ChamberChart LoadControlChart(const Context& ctx, const QString& name, control::Kind kind,
                              const control::Baselines& baselines) {
    ChamberChart out;
    out.baselineProblems = baselines.problems;
    // Record files are named after the name as the registry stores it, fitted to ten characters in
    // cp1250, so a name passed without its trailing blanks still finds the same file.
    const QString registryName = cp1250::fit(name, 10);
    const Result<QString> path = kind == control::Kind::Background
                                     ? BackgroundRecordPath(ctx, registryName)
                                     : EfficiencyRecordPath(ctx, registryName);
    std::vector<control::Entry> entries;
    if (!path) {
        // A path that cannot be built still gives a chart: buildChart gets no entries, and the
        // problem travels in recordProblem.
        out.recordProblem = path.error().message;
    } else {
        const History history = LoadHistory(
            kind == control::Kind::Background ? HistoryKind::Background : HistoryKind::Efficiency,
            *path);
        out.recordProblem = history.problem;
        for (const HistoryEntry& e : history.entries) entries.push_back({e.dateText, e.value});
    }
    // The baseline is looked up by the name as passed, not the fitted one; with no baseline,
    // buildChart gets nullopt and the chart has no limits.
    const control::Baseline* baseline = baselines.find(name, kind);
    out.chart =
        control::buildChart(entries, baseline ? std::optional(baseline->range) : std::nullopt);
    return out;
}

ChamberChart LoadControlChart(const Context& ctx, const QString& name, control::Kind kind) {
    // Reads kontrola.cfg on every call; ControlSummary uses the four-argument overload, so it
    // reads the file once for all kinds.
    return LoadControlChart(ctx, name, kind,
                            control::readBaselines(ctx.path(control::baselineFileName())));
}

namespace {

// For a file of 2048 bytes this gives "2048@" followed by its modification time in milliseconds; a
// missing file gives "-", so creating or deleting the file also changes the stamp.
QString fileStamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("-");
    return QString::number(info.size()) + QLatin1Char('@') +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

}  // namespace

QString ControlInputsStamp(const Context& ctx, const QString& name) {
    const QString registryName = cp1250::fit(name, 10);
    // The parts are the fitted name, kontrola.cfg's stamp and one stamp per kind the program
    // keeps, joined by '|'; a record path that cannot be built counts as "?".
    QStringList parts{registryName, fileStamp(ctx.path(control::baselineFileName()))};
    for (control::Kind kind : ControlKinds(ctx)) {
        const Result<QString> path = kind == control::Kind::Background
                                         ? BackgroundRecordPath(ctx, registryName)
                                         : EfficiencyRecordPath(ctx, registryName);
        parts.append(path ? fileStamp(*path) : QStringLiteral("?"));
    }
    return parts.join(QLatin1Char('|'));
}

std::vector<control::Kind> ControlKinds(const Context& ctx) {
    // Efficiency always comes first, so ControlSummary and ControlInputsStamp list the kinds in
    // that order.
    if (ctx.variant.keepsBackgroundRecords)
        return {control::Kind::Efficiency, control::Kind::Background};
    return {control::Kind::Efficiency};
}

namespace {

// The verdict keeps its source text (radtool reports it as it is); the
// windows show it in their language.
QString shownVerdict(control::Verdict v) {
    // The source text is looked up as UTF-8 in the "Chambers" context; with no translation loaded,
    // translate returns it unchanged.
    return QCoreApplication::translate("Chambers", control::verdictText(v).toUtf8().constData());
}

}  // namespace

QString ControlSummary(const Context& ctx, const QString& name,
                       const control::Baselines& baselines) {
    QStringList parts;
    for (control::Kind kind : ControlKinds(ctx)) {
        // Kinds without a baseline are skipped before anything is loaded, so a chamber with no
        // baselines reads no record files.
        if (!baselines.find(name, kind)) continue;
        const control::Verdict v = LoadControlChart(ctx, name, kind, baselines).chart.verdict;
        // A kind whose last entry has no verdict is left out rather than shown with an empty text.
        if (v == control::Verdict::None) continue;
        const QString prefix = kind == control::Kind::Background
                                   ? QCoreApplication::translate("Chambers", "p: ")
                                   : QCoreApplication::translate("Chambers", "ú: ");
        parts.append(prefix + shownVerdict(v));
    }
    return parts.join(QStringLiteral("  "));
}

QString ControlPointLine(const control::Point& p, QChar sep) {
    // The entry number is right-aligned in four places: entry 7 with value 0.0012345 and '.' as
    // separator gives "   7  " then the date text, " --> " and "1.2345E-03".
    QString line = QStringLiteral("%1  ").arg(p.entry, 4) + p.dateText + QStringLiteral(" --> ") +
                   num::formatPicture(p.value, u"0.0000E+00", sep);
    if (p.inBaseline) line += QCoreApplication::translate("Chambers", "  základ");
    // A point beyond the action limits is also beyond the warning limits, so only the stronger
    // mark, "3σ", is written.
    if (p.beyondAction)
        line += QStringLiteral("  3σ");
    else if (p.beyondWarning)
        line += QStringLiteral("  2σ");
    for (int k = 0; k < control::kRules; ++k) {
        // Rules are numbered from 1 in the text: rules[0] prints "P1".
        if (p.rules[k]) line += QStringLiteral("  P%1").arg(k + 1);
    }
    return line;
}

QStringList ControlChartNotes(const control::Chart& chart, QChar sep) {
    const auto sci = [sep](double v) { return num::formatPicture(v, u"0.0000E+00", sep); };
    QStringList notes;
    // There are three cases: no baseline; a baseline with too few entries, so no limits were
    // computed; or limits to report.
    if (!chart.baseline) {
        notes.append(QCoreApplication::translate(
            "Chambers", "Základ nie je zadaný: hranice zatiaľ neexistujú."));
    } else if (!chart.limits) {
        notes.append(
            QCoreApplication::translate("Chambers",
                                        "Základ (záznamy %1 až %2) má %3 záznamov, menej ako %4: "
                                        "hranice zatiaľ neexistujú.")
                .arg(chart.baseline->first)
                .arg(chart.baseline->last)
                .arg(chart.baselineEntries)
                .arg(control::kMinimumBaseline));
    } else {
        const control::Limits& l = *chart.limits;
        notes.append(
            QCoreApplication::translate("Chambers", "Základ: záznamy %1 až %2 (%3 záznamov)")
                .arg(chart.baseline->first)
                .arg(chart.baseline->last)
                .arg(chart.baselineEntries));
        notes.append(QCoreApplication::translate("Chambers", "Stredná čiara %1, σ %2")
                         .arg(sci(l.centre), sci(l.sigma)));
        notes.append(
            QCoreApplication::translate(
                "Chambers", "Výstražné hranice (±2σ) %1 … %2, regulačné hranice (±3σ) %3 … %4")
                .arg(sci(l.lowerWarning), sci(l.upperWarning), sci(l.lowerAction),
                     sci(l.upperAction)));
    }
    // The verdict line is added in all three cases, whenever the last entry has a verdict.
    if (chart.verdict != control::Verdict::None)
        notes.append(QCoreApplication::translate("Chambers", "Posledný záznam: ") +
                     shownVerdict(chart.verdict));
    return notes;
}

namespace {

Status changeBaselines(Context& ctx, const std::function<void(control::Baselines&)>& change) {
    const QString path = ctx.path(control::baselineFileName());
    control::Baselines baselines = control::readBaselines(path);
    // Lines that could not be read are kept out of the rewrite; say so first.
    if (!baselines.problems.isEmpty()) {
        // Unreadable lines are listed one per line ahead of the question; any answer other than
        // Yes leaves the file untouched and returns an error without showing it.
        const Answer answer = ctx.op.message(
            {baselines.problems.join(QLatin1Char('\r')) +
                 QCoreApplication::translate(
                     "Chambers", "\rTieto riadky sa pri uložení vynechajú. Pokračovať?"),
             QCoreApplication::translate("Chambers", "Pozor"), Icon::Question, Buttons::YesNo});
        if (answer != Answer::Yes)
            return Error{QCoreApplication::translate("Chambers", "kontrola.cfg nebol zmenený")};
    }
    // The change is applied to the baselines just read, so a baseline another window wrote
    // meanwhile is kept rather than overwritten from a stale copy.
    change(baselines);
    const Status written = control::writeBaselines(path, baselines);
    // A write failure is shown here, so callers get a status they need not show again.
    if (!written) ctx.op.message({written.error().message, ctx.variant.title, Icon::Exclamation});
    return written;
}

}  // namespace

Status FreezeBaseline(Context& ctx, const QString& name, control::Kind kind,
                      control::BaselineRange range) {
    // The name becomes a line of a text file: a line break or a tab in it would
    // split or shift the line.
    const QString trimmed = control::trimmedName(name);
    // A name that trims to nothing, or that holds any character below 32, is refused.
    const bool nameFits =
        !trimmed.isEmpty() &&
        std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 32; });
    if (!nameFits) {
        const QString text = QCoreApplication::translate(
                                 "Chambers", "Názov komory „%1“ nemožno zapísať do kontrola.cfg.")
                                 .arg(trimmed);
        ctx.op.message({text, ctx.variant.title, Icon::Exclamation});
        return Error{text};
    }
    // Entry numbers start at 1 and the range includes both ends: 3..3 is a one-entry baseline,
    // while 0..5 and 5..3 are refused.
    if (range.first < 1 || range.last < range.first) {
        const QString text = QCoreApplication::translate(
            "Chambers", "Prvý záznam základu musí byť aspoň 1 a posledný nie pred prvým.");
        ctx.op.message({text, ctx.variant.title, Icon::Exclamation});
        return Error{text};
    }
    // Unreadable lines are confirmed and write failures shown only after the name and range
    // passed, so a refusal here never touches the file.
    return changeBaselines(ctx, [&](control::Baselines& b) {
        b.set({control::trimmedName(name), kind, range});
    });
}

Status DropBaseline(Context& ctx, const QString& name, control::Kind kind) {
    // Goes through changeBaselines like FreezeBaseline, so unreadable lines are confirmed the same
    // way and a write failure is shown.
    return changeBaselines(ctx, [&](control::Baselines& b) { b.remove(name, kind); });
}

}  // namespace rad
