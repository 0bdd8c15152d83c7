/*
 * START_MERENI either moves RowPos1 and RowPos2 on by one, capped at RowCount, when a results file
 * is already set, or asks for a new name through askResultsFile, which stores the built path and
 * sets both positions to 1. It then updates the caption and lets the chooseRows hook pick the
 * rows, and ends with nothing when both are 0. MeasureChosenRows stamps the start into the chosen
 * rows, then locks commands and tables around RunMeasurement and unlocks them in reverse order,
 * whatever the outcome. The name typed in this start is passed down so that an SPE row can be
 * named after it.
 */
#include "measurement/measurement_start.h"

#include "core/context.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "core/path_builder.h"
#include "device/analyser_texts.h"
#include "factors/correction_factors.h"
#include "factors/factor_cells.h"
#include "factors/radium_factors.h"
#include "tables/route_table.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rad {

namespace {

// The results file name: asked until it is usable and, when it exists, the
// operator agrees to overwrite it. The typed name, or nothing when none was given.
std::optional<QString> askResultsFile(Context& ctx, const PasswordAsker& ask) {
    // The local time as day, month, hour and minute: 14:05 on 3 March proposes "03031405.rad".
    const QString proposal =
        ctx.clock.localNow().toString(QStringLiteral("ddMMhhmm")) + QStringLiteral(".rad");
    // The loop ends only by returning. An empty answer gives nothing, while a refused path or a
    // declined overwrite asks again with the same proposal.
    for (;;) {
        const QString typed = AskServicePassword(
            ctx, ask,
            QCoreApplication::translate("Measurement",
                                        "Zadaj meno súboru, do ktorého sa budú ukladať výsledky"),
            QCoreApplication::translate("Measurement", "Meno súboru"), proposal, /*masked=*/false);
        if (typed.isEmpty()) return std::nullopt;
        const QString name = shapeResultsFileName(typed);
        // The name stays inside the DATA folder: no folder parts, nothing a path could escape by.
        const Result<QString> path = paths::build(ctx.path(QStringLiteral("DATA")), name);
        if (!path) {
            ctx.op.message({paths::refusedMessageFor(name, typed),
                            QCoreApplication::translate("Measurement", "Pozor ..."),
                            Icon::Exclamation});
            continue;
        }
        // Any answer other than Yes asks for another name; it does not end the start.
        if (QFileInfo::exists(*path) &&
            ctx.op.message(
                {QCoreApplication::translate(
                     "Measurement", "Súbor s týmto menom už existuje. Chcete ho prepísať ?"),
                 QCoreApplication::translate("Measurement", "Pozor ..."), Icon::Question,
                 Buttons::YesNo}) != Answer::Yes)
            continue;
        // Only an accepted path is stored. Both positions go back to 1, so a new file starts at
        // the first rows of each route.
        ctx.state.ResultsFileName = *path;
        ctx.state.RowPos1 = 1;
        ctx.state.RowPos2 = 1;
        // The typed text is returned, not the path; spectraNameFor builds SPE names from it.
        return typed;
    }
}

// The spectra file of an SPE row: the results file's name without ".RAD", with ".sp1" or ".sp2".
QString spectraNameFor(const Context& ctx, const QString& typedName, int route) {
    QString name = typedName;
    // No name was typed in this start, so the last component of the stored path is used, split at
    // either separator. lastIndexOf gives -1 when there is none, so cut + 1 = 0 keeps the whole
    // name.
    if (name.isEmpty()) {
        name = ctx.state.ResultsFileName;
        const qsizetype cut =
            std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        name = name.mid(cut + 1);
    }
    // For example, typed "abc.rad" on route 2 gives "abc.sp2", and "abc" on route 1 gives
    // "abc.sp1".
    if (name.endsWith(QLatin1String(".RAD"), Qt::CaseInsensitive)) name.chop(4);
    return name + QStringLiteral(".sp%1").arg(route);
}

}  // namespace

QString shapeResultsFileName(const QString& typed) {
    // The test is "contains", not "ends with", in any case. So "Run.rad" stays as it is, and
    // "run.1" becomes "run_1.RAD".
    if (typed.toUpper().contains(QLatin1String(".RAD"))) return typed;
    QString name = typed;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name + QStringLiteral(".RAD");
}

void stampStartRows(Context& ctx, const QString& typedName) {
    ProgramState& s = ctx.state;
    for (int route : {1, 2}) {
        const int row = route == 1 ? s.RowPos1 : s.RowPos2;
        RouteTable& table = ctx.table(route);
        // Position 0 means the route is not measured; a position beyond the table, or a row
        // without a kind, is left unstamped.
        if (row <= 0 || row > table.rowCount()) continue;
        const QString kind = table.cell(row, Kind);
        if (kind.isEmpty()) continue;

        // The time is read for each row, so the two routes' stamps may differ slightly.
        const QDateTime now = ctx.clock.localNow();
        table.setCell(row, StartTime, dates::formatTable(now));
        if ((kind == QLatin1String("VZO") || kind == QLatin1String("UCI")) &&
            !ctx.variant.isZelvan()) {
            // 226Ra: B from the start of counting and the row's own end of
            // de-emanation alone; a row without that date keeps column 20.
            s.CountingStartTime = table.cell(row, StartTime);
            const std::optional<QDateTime> end = dates::parse(table.cell(row, DeemanationEnd));
            // Without a readable date or a factor, column 20, DecayHours and DecayFactor keep
            // their earlier values.
            if (!end) continue;
            const std::optional<factors::Factor> b = radium::decayFactor(*end, now);
            if (!b) continue;
            s.DecayHours = b->time;
            s.DecayFactor = b->value;
            table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, *b));
        } else if (kind == QLatin1String("VZO") || kind == QLatin1String("UCI")) {
            s.CountingStartTime = table.cell(row, StartTime);
            const QString circulation = table.cell(row, CirculationStart);
            const QString minutes = table.cell(row, CirculationMinutes);
            // B needs this row's own circulation start and duration; without
            // them column 20 stays as it is and the row's check refuses it.
            if (circulation.isEmpty() || minutes.isEmpty()) continue;
            const std::optional<QDateTime> started = dates::parse(circulation);
            // CountingStartTime is re-read from the text just written by dates::formatTable.
            const std::optional<QDateTime> counting = dates::parse(s.CountingStartTime);
            if (!started || !counting) continue;
            const std::optional<factors::Factor> b = factors::countingDelayFactor(
                {*counting, *started, float(num::readNumber(minutes))});
            if (!b) continue;
            s.CirculationStartTime = circulation;
            s.CirculationHours = *factors::circulationHours(float(num::readNumber(minutes)));
            s.DecayHours = b->time;
            s.DecayFactor = b->value;
            table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, *b));
        } else if (kind == QLatin1String("SPE") && table.cell(row, Description).isEmpty()) {
            table.setCell(row, Description, spectraNameFor(ctx, typedName, route));
        }
    }
}

std::optional<RunOutcome> START_MERENI(Context& ctx, Analyser& analyser, const StartHooks& hooks) {
    ProgramState& s = ctx.state;
    // Both tables point at the Kind column before any dialog appears.
    for (int route : {1, 2}) ctx.table(route).setCurrentColumn(Kind);

    QString typedName;
    // A file is already set, so the next rows are offered. For example, with RowCount 10, position
    // 3 becomes 4, 10 stays 10, and 0 becomes 1.
    if (!s.ResultsFileName.isEmpty()) {
        s.RowPos1 = std::int16_t(std::min<int>(s.RowPos1 + 1, s.RowCount));
        s.RowPos2 = std::int16_t(std::min<int>(s.RowPos2 + 1, s.RowCount));
    } else {
        const std::optional<QString> name = askResultsFile(ctx, hooks.askName);
        if (!name) return std::nullopt;
        typedName = *name;
    }
    ctx.setResultsCaption(ctx.variant.title + QStringLiteral("  [") + s.ResultsFileName +
                          QLatin1Char(']'));

    // Without a chooseRows hook, the positions computed above are used as they stand.
    if (hooks.chooseRows) hooks.chooseRows();
    // Only both routes at 0 end the start; one route at 0 still runs the other.
    if (s.RowPos1 == 0 && s.RowPos2 == 0) return std::nullopt;

    return MeasureChosenRows(ctx, analyser, typedName, hooks.run);
}

RunOutcome MeasureChosenRows(Context& ctx, Analyser& analyser, const QString& typedName,
                             const MeasurementHooks& hooks) {
    stampStartRows(ctx, typedName);
    ctx.op.lockCommands(true);
    // TablesLocked is -1 for the length of the run and goes back to 0 before commands are
    // unlocked.
    ctx.state.TablesLocked = -1;
    const RunOutcome outcome = RunMeasurement(ctx, analyser, hooks);
    // A stopped run must not leave the countdown of its last wait in the status line.
    if (outcome.end == RunEnd::Stopped) ctx.op.setStatus(1, devicetext::endedByStop());
    ctx.state.TablesLocked = 0;
    ctx.op.lockCommands(false);
    return outcome;
}

}  // namespace rad
