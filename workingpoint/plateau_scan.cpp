/*
 * Drives the working-point scan and the "Štart" command around it. AskPlateauStart gathers the
 * operator's answers. RunPlateauStart prepares the state and the view, runs Scan through
 * RunPlateau, evaluates a completed scan and offers to send the voltages found; its finish step
 * restores routes left without a voltage and saves the plateau file. Scan reaches the analyser
 * only through send and wait, each followed by the stop and failure checks. Settings and results
 * pass through the shared ProgramState.
 */
#include "workingpoint/plateau_scan.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/path_builder.h"
#include "core/session_end_hold.h"
#include "core/settings_file.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/spectrum_block.h"
#include "device/wait_seconds.h"
#include "measurement/sequencer.h"
#include "records/settings_records.h"
#include "workingpoint/plateau_commands.h"
#include "workingpoint/plateau_evaluation.h"
#include "workingpoint/plateau_file.h"
#include "workingpoint/working_point_session.h"

namespace rad {

namespace {

constexpr std::int16_t kLongestScanTime = 10800;
// The discharge test takes the efficiency of both detectors as 0.5.
constexpr float kAssumedEfficiency = 0.5f;
// With both routes chosen, a route still running whose step counted this
// little ends the run once the other has finished.
constexpr float kNoCounts = 50;

// Any route other than 2 gives HighVoltage1; the reference lets callers both read and set it.
float& highVoltage(ProgramState& s, int route) {
    return route == 2 ? s.HighVoltage2 : s.HighVoltage1;
}

bool chosen(const ProgramState& s, int route) {
    return (route == 1 ? s.RouteSelected1 : s.RouteSelected2) != 0;
}

// The analyser's status line during a count names each route's position and
// the measurement's number. A scan shows its step's voltage as the position
// of each route it is running and the step as the number, and gives the
// measurement's values back when it ends.
class StatusPositions {
public:
    // Saves the three values here and puts them back in the destructor, so the measurement's own
    // values return on every way out of run, once the Scan is destroyed.
    explicit StatusPositions(ProgramState& s)
        : s_(s), row1_(s.RowPos1), row2_(s.RowPos2), index_(s.MeasurementIndex) {}
    ~StatusPositions() {
        s_.RowPos1 = row1_;
        s_.RowPos2 = row2_;
        s_.MeasurementIndex = index_;
    }
    StatusPositions(const StatusPositions&) = delete;
    StatusPositions& operator=(const StatusPositions&) = delete;

    // A route not running shows position 0, so a finished route drops out of the status line while
    // the other goes on.
    void show(int step, int voltage, bool running1, bool running2) {
        s_.MeasurementIndex = std::int16_t(step);
        s_.RowPos1 = std::int16_t(running1 ? voltage : 0);
        s_.RowPos2 = std::int16_t(running2 ? voltage : 0);
    }

private:
    ProgramState& s_;
    std::int16_t row1_, row2_, index_;
};

class Scan {
public:
    Scan(WorkingPointSession& session, Analyser& analyser)
        : session_(session), ctx_(session.ctx), s_(session.ctx.state), analyser_(analyser) {}

    PlateauRunOutcome run();

private:
    // One command; false when the scan must end (a stop or a failure).
    bool send(std::int16_t code, double value = 0) {
        const DataBytes data = encodeDataBytes(value);
        // Cleared first so that ended sees only this command's reply, not an "ERR" left from an
        // earlier one.
        reply_.clear();
        analyser_.SendAnalyserCommand(code, data.high, data.low, reply_);
        return !ended();
    }
    // The checks of the Part: the operator's stop, a failed transaction, or a
    // port that could not be opened or written (it answers "ERR" without failing).
    bool ended() {
        if (s_.StopRequested) {
            outcome_.end = PlateauRunEnd::Stopped;
            return true;
        }
        // RunState 2 always ends the scan; an "ERR" reply ends it only when RunState is not 4.
        if (s_.RunState == 2 || (reply_.startsWith("ERR") && s_.RunState != 4)) {
            outcome_.end = PlateauRunEnd::Failed;
            return true;
        }
        return false;
    }
    bool wait(float seconds) {
        WaitSeconds(ctx_, seconds);
        return !ended();
    }
    std::int16_t voltageCode(int route) const {
        return route == 1 ? analyser::kVoltage1 : analyser::kVoltage2;
    }
    void record(int route, int step, float voltage, float counts);
    bool finishes(int route, float voltage, float counts) const;

    WorkingPointSession& session_;
    Context& ctx_;
    ProgramState& s_;
    Analyser& analyser_;
    QByteArray reply_;
    PlateauRunOutcome outcome_;
    // Initialised from s_, which is declared earlier and so is already bound when this member is
    // constructed.
    StatusPositions positions_{s_};
};

// The column is route + 1, matching PlateauTable: route 1 goes to column 2, route 2 to column 3.
// The step's chart point takes the counts in series 1 and clears series 2 and 3. Its label is the
// voltage truncated to a whole number.
void Scan::record(int route, int step, float voltage, float counts) {
    PlateauView& view = session_.view;
    const int column = route + 1;
    view.setBackground(step, 1, kWhite);
    view.setBackground(step, column, kWhite);
    view.setCell(step, column, num::formatGeneral(counts, ctx_.decimalSeparator));
    PlateauChart& chart = view.chart(route);
    chart.labels[std::size_t(step)] = QString::number(int(voltage));
    chart.series[1][std::size_t(step)] = counts;
    chart.series[2][std::size_t(step)].reset();
    chart.series[3][std::size_t(step)].reset();
    session_.table.at(step, column) = counts;
}

bool Scan::finishes(int route, float voltage, float counts) const {
    // Example: 12000 counts in 10 s at efficiency 0.5 give a rate of 2400. With a StandardActivity
    // of 0.5 the limit is 3 * 0.5 * 1000 = 1500, so the route finishes if its voltage is above
    // PlateauVoltageMin. A step at PlateauVoltageMin itself can only finish by reaching
    // PlateauVoltageMax.
    const float rate = counts / float(s_.MeasuringTime) / kAssumedEfficiency;
    const bool discharge = rate > 3 * s_.StandardActivity[std::size_t(route)] * 1000 &&
                           voltage > float(s_.PlateauVoltageMin);
    return discharge || voltage >= float(s_.PlateauVoltageMax);
}

PlateauRunOutcome Scan::run() {
    // A stop left from an earlier run belongs to that run.
    s_.StopRequested = false;
    s_.RunState = 0;
    // Each chosen route starts from 0 V before the measuring time is sent.
    for (int route : {1, 2}) {
        if (!chosen(s_, route)) continue;
        s_.PlateauVoltage = 0;
        if (!send(voltageCode(route), 0)) return outcome_;
    }
    if (!wait(2.0f)) return outcome_;
    // A time below 1 would divide by zero or go negative in finishes; 10 s is used instead.
    if (s_.MeasuringTime < 1) s_.MeasuringTime = 10;
    if (!send(analyser::kMeasuringTime, s_.MeasuringTime)) return outcome_;
    if (!wait(0.25f)) return outcome_;
    // The setup passed the checks, so RunState is not 2; any other value it left, such as 4, is
    // cleared before the first step.
    s_.RunState = 0;
    session_.table.clear();

    const bool both = chosen(s_, 1) && chosen(s_, 2);
    for (int k = 1;; ++k) {
        // With 300, 9 and 1200 as minimum, step and maximum, k = 1 gives 300 V. k = 101 gives 1200
        // V and is measured, while k = 102 gives 1209 V and ends the loop. A step of 0 or less
        // ends it before any count.
        const int voltage = s_.PlateauVoltageMin + (k - 1) * s_.PlateauVoltageStep;
        if (voltage > s_.PlateauVoltageMax || s_.PlateauVoltageStep <= 0) break;
        // Pending events are handled first, so a stop given meanwhile is seen by the check that
        // follows.
        ctx_.op.processPending();
        if (ended()) return outcome_;
        outcome_.lastStep = k;
        // Only steps 1 to 100 have a grid row and a table row. A later step is still measured and
        // can finish a route, but nothing of it is stored.
        const bool hasRow = k <= kPlateauSteps;
        if (hasRow) {
            session_.view.setCell(k, 0, QString::number(k));
            session_.view.setCell(k, 1, QString::number(voltage));
        }
        for (int route : {1, 2})
            if (chosen(s_, route)) s_.RoiSums[0][std::size_t(route)] = 0;

        s_.PlateauVoltage = std::int16_t(voltage);
        // A finished route gets no new voltage and stays at the PlateauVoltageMin it was sent when
        // it finished.
        for (int route : {1, 2}) {
            if (!chosen(s_, route) || outcome_.finished[std::size_t(route)]) continue;
            if (!send(voltageCode(route), voltage)) return outcome_;
        }
        if (!wait(2.0f)) return outcome_;
        s_.RoiMode = 2;
        positions_.show(k, voltage, chosen(s_, 1) && !outcome_.finished[1],
                        chosen(s_, 2) && !outcome_.finished[2]);
        if (!send(analyser::kStart)) return outcome_;
        // Read before the reply is decoded; in this state each chosen route's sum counts as 0 for
        // the step.
        const bool late = s_.RunState == 4;
        DecodeSpectrumBlock(s_, reply_, 1);
        for (int route : {1, 2}) {
            if (!chosen(s_, route)) continue;
            const float sum = late ? 0.0f : s_.RoiSums[1][std::size_t(route)];
            // The window sums are whole counts; so is the simulation's curve
            // that rises with the voltage.
            s_.RoiSums[0][std::size_t(route)] =
                s_.ComPort == 0 ? float(num::roundHalfEven(double(sum) * voltage / 100)) : sum;
        }
        // Checked again after decoding, so a step that ends the run here stores nothing.
        if (ended()) return outcome_;
        if (hasRow) session_.table.at(k, PlateauTable::VoltageColumn) = float(voltage);

        for (int route : {1, 2}) {
            // A finished route counts at 300 V now: nothing more is recorded for it.
            if (!chosen(s_, route) || outcome_.finished[std::size_t(route)]) continue;
            const float counts = s_.RoiSums[0][std::size_t(route)];
            if (hasRow) record(route, k, float(voltage), counts);
            // A finishing route is sent PlateauVoltageMin. When that command ends the run, the
            // view is still notified so the step just recorded is shown.
            if (!finishes(route, float(voltage), counts)) continue;
            ctx_.op.setStatus(1, plateauFinishedText(route));
            outcome_.finished[std::size_t(route)] = true;
            if (!send(voltageCode(route), s_.PlateauVoltageMin)) {
                session_.view.notify();
                return outcome_;
            }
        }
        session_.view.notify();

        const auto& f = outcome_.finished;
        // With both routes chosen, the run ends when both have finished, or when one has finished
        // and the other counted 50 or less this step. For example, route 1 finished and route 2
        // counting 40 ends it. With one route chosen, it ends when that route finishes.
        const bool ends = both ? (f[1] && f[2]) || (f[1] && s_.RoiSums[0][2] <= kNoCounts) ||
                                     (f[2] && s_.RoiSums[0][1] <= kNoCounts)
                               : f[chosen(s_, 1) ? 1 : 2];
        if (ends) break;
    }
    // Leaving the loop because the voltage passed PlateauVoltageMax or the step was not positive
    // also counts as completed.
    outcome_.end = PlateauRunEnd::Completed;
    return outcome_;
}

}  // namespace

QString plateauFinishedText(int route) {
    return QCoreApplication::translate("WorkingPoint", "Meranie pracovného bodu pre TRASU č.") +
           QString::number(route) + QCoreApplication::translate("WorkingPoint", " ukončené ...");
}

QString plateauNeedsAnalyserText() {
    return QCoreApplication::translate(
        "WorkingPoint",
        "Meranie pracovného bodu potrebuje analyzátor MCA. Bez neho (port 0, Com OFF) sú "
        "počty len náhodné čísla a pracovný bod sa z nich nestanoví.\r"
        "Chcete napriek tomu spustiť simulované meranie ?");
}

PlateauRunOutcome RunPlateau(WorkingPointSession& session, Analyser& analyser) {
    return Scan(session, analyser).run();
}

// Examples: "run.1" becomes "run_1.PLT", "scan.plt" stays as typed, and "a.pltx" stays because its
// upper-case form holds ".PLT".
QString finalPlateauFileName(const QString& typed) {
    if (typed.toUpper().contains(QLatin1String(".PLT"))) return typed;
    QString name = typed;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name + QStringLiteral(".PLT");
}

QString defaultPlateauFileName(const QDateTime& now) {
    return now.toString(QStringLiteral("ddMMhhmm")) + QStringLiteral(".plt");
}

std::optional<PlateauStartChoice> AskPlateauStart(WorkingPointSession& session) {
    Context& ctx = session.ctx;
    ProgramState& s = ctx.state;
    // Without an analyser every count is random: the scan stops as soon as
    // the random sums look like a discharge, and no working point can be
    // found. The operator is told before anything is asked or changed.
    if (s.ComPort == 0 &&
        ctx.op.message({plateauNeedsAnalyserText(),
                        QCoreApplication::translate("WorkingPoint", "Pozor"), Icon::Exclamation,
                        Buttons::YesNo, Answer::No}) != Answer::Yes)
        return std::nullopt;
    session.view.disableScrollBars();
    session.view.hideStrips();
    session.view.notify();
    if (session.hooks.chooseRoutes) session.hooks.chooseRoutes();
    // Without the hook the routes already selected are used; with neither selected the command
    // ends.
    if (!s.RouteSelected1 && !s.RouteSelected2) return std::nullopt;

    PlateauStartChoice choice;
    // The hook's dialog when the window gives one, otherwise the operator's own asker.
    const PasswordAsker ask =
        session.hooks.askPassword ? session.hooks.askPassword : operatorPasswordAsker(ctx.op);
    // Asked until a name is accepted. An empty answer ends the command, while a refused path or a
    // declined overwrite asks again.
    for (;;) {
        PasswordPrompt prompt;
        prompt.caption = QCoreApplication::translate("WorkingPoint", "Meno súboru");
        prompt.prompt = QCoreApplication::translate(
            "WorkingPoint", "Zadaj meno súboru, do ktorého sa uloží plato (-a)");
        prompt.defaultText = defaultPlateauFileName(ctx.clock.localNow());
        prompt.masked = false;
        const QString typed = AskServicePassword(ctx, ask, prompt);
        if (typed.isEmpty()) return std::nullopt;
        // A typed name is one file in the PLT folder, never a path elsewhere.
        const QString name = finalPlateauFileName(typed);
        const Result<QString> path = paths::build(ctx.path(QStringLiteral("PLT")), name);
        if (!path) {
            ctx.op.message({paths::refusedMessageFor(name, typed),
                            QCoreApplication::translate("WorkingPoint", "Pozor"),
                            Icon::Exclamation});
            continue;
        }
        if (fileio::fileExists(*path) &&
            ctx.op.message(
                {QCoreApplication::translate(
                     "WorkingPoint", "Súbor s týmto menom už existuje. Chcete ho prepísať ?"),
                 QCoreApplication::translate("WorkingPoint", "Pozor ..."), Icon::Question,
                 Buttons::YesNo}) != Answer::Yes)
            continue;
        choice.path = *path;
        break;
    }
    for (;;) {
        const std::optional<QString> answer = ctx.op.input(
            {QCoreApplication::translate("WorkingPoint", "čas merania [s]"),
             QCoreApplication::translate("WorkingPoint", "Čas merania"), QStringLiteral("0")});
        if (!answer || answer->isEmpty()) return std::nullopt;
        // Rounded half to even before the range check: 0.5 becomes 0 and is refused, 1.5 becomes
        // 2, and 10800.4 becomes 10800 and is accepted.
        const double time = num::roundHalfEven(num::readNumber(*answer));
        if (time >= 1 && time <= kLongestScanTime) {
            choice.measuringTime = std::int16_t(time);
            return choice;
        }
        ctx.op.message({QCoreApplication::translate(
                            "WorkingPoint", "Hodnota t [s] je mino rozsah. Opakujte zadanie."),
                        QCoreApplication::translate("WorkingPoint", "Chyba"), Icon::Critical});
    }
}

PlateauStartOutcome RunPlateauStart(WorkingPointSession& session, Analyser& analyser,
                                    const PlateauStartChoice& choice) {
    Context& ctx = session.ctx;
    ProgramState& s = ctx.state;
    PlateauStartOutcome outcome;
    // Index 0 of both arrays is unused. The voltages are taken before the scan sets each chosen
    // route's voltage to 0, so finish can give them back.
    const std::array<bool, 3> routes{false, chosen(s, 1), chosen(s, 2)};
    const std::array<float, 3> previous{0, s.HighVoltage1, s.HighVoltage2};

    // Commands after a stop or a failure must reach the analyser again.
    const auto send = [&](int route, float voltage) {
        const DataBytes data = encodeDataBytes(voltage);
        QByteArray reply;
        s.RunState = 0;
        analyser.SendAnalyserCommand(route == 1 ? analyser::kVoltage1 : analyser::kVoltage2,
                                     data.high, data.low, reply);
    };
    // A route without a working point keeps the voltage it had before the
    // scan; the plateau file is saved in every case. Once, whichever comes
    // first: the end of "Štart" or the end of the session.
    bool finished = false;
    const auto finish = [&] {
        // Guarded so it runs once, though both the session end and the end of this function call
        // it.
        if (finished) return;
        finished = true;
        bool restored = false;
        for (int route : {1, 2}) {
            // A chosen route whose voltage is still 0 got no working point. It gets its previous
            // voltage back in the settings and in the analyser, and the settings are saved only
            // when at least one route was restored.
            if (!routes[std::size_t(route)] || highVoltage(s, route) != 0) continue;
            highVoltage(s, route) = previous[std::size_t(route)];
            send(route, previous[std::size_t(route)]);
            restored = true;
        }
        if (restored) SaveSettings(ctx);
        // The file takes session.measuringTime, which is set back to the scan's time after the
        // run.
        outcome.saved =
            SavePlateauFile(ctx, session.view, session.table, choice.path, session.measuringTime)
                .ok();
    };
    // The end of the desktop session stops the scan as "Stop" does; its end
    // (the settings and the placement) comes after the voltages are back and
    // the file is saved.
    SessionEndHold hold(
        ctx, [&] { StopPlateau(session); },
        [&] {
            s.StopRequested = false;
            finish();
        });

    // The state's copy is the one the scan divides by; the session's copy goes into the plateau
    // file.
    s.MeasuringTime = choice.measuringTime;
    session.measuringTime = choice.measuringTime;
    session.clearFit();
    for (int route : {1, 2}) {
        if (!routes[std::size_t(route)]) continue;
        ResetPlateauView(session.view, session.table, route);
        // 0 marks a route without a working point; finish and the warnings below test for it.
        highVoltage(s, route) = 0;
    }
    session.view.setRunning(true);
    // Commands stay locked for the whole run and are unlocked once it returns, however it ended.
    ctx.op.lockCommands(true);
    session.view.notify();

    outcome.run = RunPlateau(session, analyser);

    session.view.setRunning(false);
    ctx.op.lockCommands(false);
    session.view.disableScrollBars();
    session.view.notify();
    // The scan's time, whatever the run made of it.
    session.measuringTime = choice.measuringTime;

    // A stopped or failed scan sets no voltage: its curve is not evaluated.
    const bool completed = outcome.run.end == PlateauRunEnd::Completed && !hold.endRequested();
    if (completed) {
        for (int route : {1, 2})
            if (routes[std::size_t(route)])
                outcome.found[std::size_t(route)] = EvaluatePlateauRoute(session, route);
        // A warning is given for each chosen route whose evaluation left its voltage at 0.
        for (int route : {1, 2}) {
            if (!routes[std::size_t(route)] || highVoltage(s, route) != 0) continue;
            ctx.op.message(
                {QCoreApplication::translate("WorkingPoint", "VN na detektoru TRASY č.") +
                     QString::number(route) +
                     QCoreApplication::translate("WorkingPoint", " nebolo stanovené "),
                 QCoreApplication::translate("WorkingPoint", "Pozor"), Icon::Critical});
        }
    }

    s.StopRequested = false;
    s.RunState = 0;

    if (completed && !hold.endRequested()) {
        const QChar sep = ctx.decimalSeparator;
        const auto line = [&](int route) {
            return QCoreApplication::translate("WorkingPoint", "TRASA č.") +
                   QString::number(route) + QCoreApplication::translate("WorkingPoint", ": ") +
                   num::formatPicture(highVoltage(s, route), u"###0", sep) + QStringLiteral(" V");
        };
        // one is true when exactly one route is chosen, and only is then that route.
        const bool one = routes[1] != routes[2];
        const int only = routes[1] ? 1 : 2;
        QString question;
        // The offer is made only when every chosen route got a voltage. With both chosen and route
        // 2 at 0, no question is asked and nothing is sent.
        if (one && highVoltage(s, only) > 0) {
            question = QCoreApplication::translate("WorkingPoint", "Chcete nastavit VN na detektoru ?\r") +
                       line(only);
        } else if (!one && s.HighVoltage1 > 0 && s.HighVoltage2 > 0) {
            question = QCoreApplication::translate("WorkingPoint",
                                                  "Chcete nastavit VN na detektorech ?\r") +
                       line(1) +
                       QStringLiteral("\r") + line(2);
        }
        if (!question.isEmpty() &&
            ctx.op.message({question, QCoreApplication::translate("WorkingPoint", "Dotaz..."),
                            Icon::Question, Buttons::YesNo}) == Answer::Yes) {
            // Yes sends each chosen route's found voltage to the analyser.
            for (int route : {1, 2})
                if (routes[std::size_t(route)]) send(route, highVoltage(s, route));
        }
    }

    // Reached after every run, stopped or failed included: voltages are restored and the file
    // saved before the window closes.
    finish();
    if (session.hooks.closeWindow) session.hooks.closeWindow();
    return outcome;
}

void StartPlateau(WorkingPointSession& session, Analyser& analyser) {
    const std::optional<PlateauStartChoice> choice = AskPlateauStart(session);
    // Nothing runs when the questions were ended; the scan itself then never starts.
    if (!choice) return;
    RunPlateauStart(session, analyser, *choice);
}

}  // namespace rad
