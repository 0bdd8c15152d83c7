#include "measurement/sequencer.h"

#include "analysis/evaluation.h"
#include "chambers/calibration_store.h"
#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/path_builder.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/spectrum_block.h"
#include "device/wait_seconds.h"
#include "evaluation/program_evaluation.h"
#include "output/results_file.h"
#include "records/context_records.h"
#include "spectra/spectra_file.h"
#include "tables/route_derived_cells.h"
#include "tables/route_table.h"
#include "tables/route_validation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace rad {

namespace {

constexpr std::int16_t kLongestTime = 16382;
constexpr std::int16_t kReplacementTime = 1000;

// t and n of a "t/n" cell: no "/" gives t = 0 and n = 1.
struct TimeAndRepeats {
    double time = 0;
    double repeats = 1;
};

TimeAndRepeats readTimeRepeats(const QString& text) {
    const num::PairText pair = num::splitPair(text);
    if (!pair.hasSlash) return {};
    return {num::roundHalfEven(num::readNumber(pair.first)),
            num::roundHalfEven(num::readNumber(pair.second))};
}

// The measuring time the analyser is given: times outside 1..16382 s become 1000 s.
std::int16_t usableTime(double time) {
    return (time >= 1 && time <= kLongestTime) ? std::int16_t(time) : kReplacementTime;
}

bool isMorvik(const Context& ctx) { return !ctx.variant.isZelvan(); }

// What a run counted, for its entry in the records.
struct RunRecord {
    // Per route: the row counted and its raw counts, one per repetition.
    PerRoute<int> rows{};
    PerRoute<QJsonArray> counts;
    std::int16_t measuringTime = 0;
    QJsonArray spectra;  // {file, sha256} of each spectrum file written
    bool counted() const { return rows[1] > 0 || rows[2] > 0; }
};

class Run {
public:
    Run(Context& ctx, Analyser& analyser, const MeasurementHooks& hooks)
        : ctx_(ctx), s_(ctx.state), analyser_(analyser), hooks_(hooks) {}

    RunOutcome run();
    const RunRecord& record() const { return record_; }

private:
    enum class Step { Go, End, EndStep };

    const QString& kind(int route) const { return ctx_.table(route).cell(position(route), Kind); }
    int position(int route) const { return route == 2 ? s_.RowPos2 : s_.RowPos1; }
    bool stopped() const { return s_.StopRequested; }

    Step endWith(RunEnd end) {
        end_ = end;
        return Step::End;
    }

    // One analyser command with its value in the two data bytes (a start sends 0, 0).
    void send(std::int16_t code, double value = 0) {
        const DataBytes data = encodeDataBytes(value);
        lastReply_.clear();
        analyser_.SendAnalyserCommand(code, data.high, data.low, lastReply_);
    }

    void critical(const QString& text, const QString& title) {
        ctx_.op.message({text, title, Icon::Critical});
    }
    QString inputErrorTitle(int route) const {
        return (isMorvik(ctx_)
                    ? QCoreApplication::translate("Measurement",
                                                  "Chyba zadání parametrů měření na trase č.")
                    : QCoreApplication::translate("Measurement",
                                                  "Chyba zadania parametrov merania na trase č.")) +
               QString::number(route);
    }
    QString missingDataText(int route, bool spectrum) const {
        if (isMorvik(ctx_))
            return QCoreApplication::translate("Measurement", "CHYBA  Nezadané údaje pro měření !");
        // Route 1's spectrum message has no blank before its "!".
        return (route == 1 && spectrum) ? QCoreApplication::translate(
                                              "Measurement", "CHYBA  Nezadané údaje pre meranie!")
                                        : QCoreApplication::translate(
                                              "Measurement", "CHYBA  Nezadané údaje pre meranie !");
    }
    void missingWorkingPointTime() {
        critical(isMorvik(ctx_)
                     ? QCoreApplication::translate(
                           "Measurement", "Čas pro měření kontroly pracovního bodu nezadán!")
                     : QCoreApplication::translate(
                           "Measurement", "Čas na meranie kontroly pracovného bodu nezadaný !"),
                 QCoreApplication::translate("Measurement", "Chyba"));
    }

    Step checkRow(int route);
    bool validateSamplePair(std::int16_t checkKind, int route, const QString& pairKind);
    Step normaliseTimes(int route);
    Step sendTime();
    Step countRepetition(int index);
    void writeCounts(int route, int index);
    void finishRow(int route);
    void finishSpectrum(int route);
    void finishBackground(int route);
    RunOutcome endStep();

    Context& ctx_;
    ProgramState& s_;
    Analyser& analyser_;
    const MeasurementHooks& hooks_;
    QByteArray lastReply_;
    RunEnd end_ = RunEnd::Completed;
    // What concerns both rows of the run is told once.
    EvaluationNotices notices_;
    RunRecord record_;
};

// The checks of a route's row before it is counted. Go: count it. End: the
// run ends without saving. EndStep: straight to the end step.
Run::Step Run::checkRow(int route) {
    RouteTable& table = ctx_.table(route);
    const int row = position(route);
    const QString k = kind(route);
    const QString timeCell = table.cell(row, TimeRepeats);

    if (k == QLatin1String("SPE")) {
        const double t = readTimeRepeats(timeCell).time;
        if (!(t > 0)) {
            critical(missingDataText(route, true), inputErrorTitle(route));
            return endWith(RunEnd::Refused);
        }
        s_.SpectrumTime = float(t);
        s_.RepeatCount = 1;
        table.setCell(row, TimeRepeats,
                      num::formatPicture(t, u"#0", ctx_.decimalSeparator) + QStringLiteral("/1"));
        return Step::Go;
    }
    if (k == QLatin1String("POZ")) {
        const bool noChamber = table.cell(row, ChamberName).isEmpty();
        if (route == 2 && noChamber) {
            critical(isMorvik(ctx_)
                         ? QCoreApplication::translate("Measurement", "Nezadána komora !")
                         : QCoreApplication::translate("Measurement", "Nezadaná komora !"),
                     QCoreApplication::translate("Measurement", "Chyba"));
            return endWith(RunEnd::Refused);
        }
        const double t = readTimeRepeats(timeCell).time;
        if (noChamber || !(t > 0)) {
            critical(missingDataText(route, false), inputErrorTitle(route));
            return endWith(RunEnd::Refused);
        }
        s_.BackgroundTime = std::int16_t(std::min(t, 32767.0));
        return Step::Go;
    }
    if (k == QLatin1String("VZO") || k == QLatin1String("UCI")) {
        const std::int16_t checkKind = k == QLatin1String("VZO") ? 1 : 2;
        if (!validateSamplePair(checkKind, route, k)) {
            table.setCurrent(row, 1);
            if (hooks_.focusRow) hooks_.focusRow(route, row);
            return endWith(RunEnd::Refused);
        }
        return Step::Go;
    }
    if (k == QLatin1String("PRB")) {
        const double t = num::readNumber(timeCell);
        if (!(t >= 1)) {
            missingWorkingPointTime();
            return Step::EndStep;
        }
        s_.SampleTime = t <= 32767 ? std::int16_t(t) : std::int16_t(32767);
        return Step::Go;
    }
    return route == 1 ? Step::Go : Step::EndStep;
}

// A sample or standard row is checked, and with it the other route's row of the same kind.
bool Run::validateSamplePair(std::int16_t checkKind, int route, const QString& pairKind) {
    const int other = route == 1 ? 2 : 1;
    std::int16_t kindOfCheck = checkKind;
    ValidateRouteRow(ctx_, kindOfCheck, ctx_.table(route), std::int16_t(position(route)), route);
    if (kindOfCheck == 0) return false;
    if (kind(other) == pairKind && position(other) > 0) {
        ValidateRouteRow(ctx_, kindOfCheck, ctx_.table(other), std::int16_t(position(other)),
                         other);
        if (kindOfCheck == 0) return false;
    }
    return true;
}

// t and n of the leading route's row, written back in their normal form, and
// route 2 brought in line with route 1 when both count together.
Run::Step Run::normaliseTimes(int route) {
    RouteTable& table = ctx_.table(route);
    const int row = position(route);
    TimeAndRepeats tr = readTimeRepeats(table.cell(row, TimeRepeats));
    if (tr.repeats < 1) tr.repeats = 1;
    if (tr.repeats > 3) {
        ctx_.op.message(
            {route == 1
                 ? QCoreApplication::translate("Measurement", "Počet opakovaní je maximálne 3 x !")
                 : QCoreApplication::translate("Measurement", "Počet opakovaní je maximálně 3 x !"),
             QCoreApplication::translate("Measurement", "Pozor"), Icon::Exclamation});
        tr.repeats = 3;
    }
    s_.RepeatCount = std::int16_t(tr.repeats);
    const QString normal = num::formatPicture(tr.time, u"#####0", ctx_.decimalSeparator) +
                           QLatin1Char('/') +
                           num::formatPicture(tr.repeats, u"0", ctx_.decimalSeparator);
    table.setCell(row, TimeRepeats, normal);
    // C follows the counting time the row is actually given.
    updateCountingFactor(ctx_, table, row);

    if (route == 1 && s_.RowPos2 > 0) {
        RouteTable& second = ctx_.table2;
        TimeAndRepeats other = readTimeRepeats(second.cell(s_.RowPos2, TimeRepeats));
        if (other.repeats < 1) other.repeats = 1;
        const bool hasKind = !kind(2).isEmpty();
        if (other.time != tr.time && hasKind) {
            ctx_.op.message(
                {QCoreApplication::translate("Measurement",
                                             "Pozor, pri trasách je zadaný rozdielny čas merania."),
                 QCoreApplication::translate("Measurement", "Upozornenie"), Icon::Information});
            second.setCell(s_.RowPos2, TimeRepeats, normal);
            updateCountingFactor(ctx_, second, s_.RowPos2);
        }
        if (other.repeats != tr.repeats && hasKind) {
            ctx_.op.message(
                {QCoreApplication::translate(
                     "Measurement", "Pozor, pri trasách je zadaný rozdielny počet opakovaní."),
                 QCoreApplication::translate("Measurement", "Upozornenie"), Icon::Information});
            second.setCell(s_.RowPos2, TimeRepeats, normal);
            updateCountingFactor(ctx_, second, s_.RowPos2);
        }
    }
    s_.MeasuringTime = usableTime(tr.time);
    return Step::Go;
}

Run::Step Run::sendTime() {
    if (stopped()) return endWith(RunEnd::Stopped);
    s_.RunState = 0;
    send(analyser::kMeasuringTime, s_.MeasuringTime);
    if (stopped()) return endWith(RunEnd::Stopped);
    WaitSeconds(ctx_, 0.5f);
    if (stopped()) return endWith(RunEnd::Stopped);
    return Step::Go;
}

// One start: the analyser counts and returns its block, which is summed into
// the repetition's window sums and the running totals.
Run::Step Run::countRepetition(int index) {
    if (stopped()) return endWith(RunEnd::Stopped);
    s_.RunState = 0;
    send(analyser::kStart);
    if (stopped()) return endWith(RunEnd::Stopped);
    if (s_.RunState == 2) return endWith(RunEnd::Failed);
    // A port that does not open, or a command that cannot be written, leaves
    // RunState as it was, but nothing was counted: the run ends like a failed
    // start, and its status line says why. A late analyser (4) counts 0 and goes on.
    if (lastReply_.startsWith("ERR") && s_.RunState != 4) return endWith(RunEnd::Failed);
    const bool late = s_.RunState == 4;
    s_.RoiMode = 1;
    DecodeSpectrumBlock(s_, lastReply_, std::int16_t(index));
    if (late) {
        // The analyser had to be stopped by the program: this repetition counts nothing.
        s_.RoiSums[std::size_t(index)][1] = 0;
        s_.RoiSums[std::size_t(index)][2] = 0;
    }
    for (int r : {1, 2}) {
        float sum = 0;
        for (int i = 1; i <= index; ++i) sum += s_.RoiSums[std::size_t(i)][std::size_t(r)];
        s_.RoiSums[0][std::size_t(r)] = sum;
    }
    return Step::Go;
}

// The cumulative pair of the row (column 10 of a background row, 12 of a
// sample, standard or check row) and the repetition's own counts.
void Run::writeCounts(int route, int index) {
    RouteTable& table = ctx_.table(route);
    const int row = position(route);
    if (row <= 0) return;
    const QChar sep = ctx_.decimalSeparator;
    const QString k = kind(route);
    const QString pair = num::formatPicture(s_.RoiSums[0][std::size_t(route)], u"######0", sep) +
                         QLatin1Char('/') +
                         num::formatPicture(double(index) * s_.MeasuringTime, u"#####0", sep);
    if (k == QLatin1String("POZ")) {
        s_.BackgroundTime = s_.MeasuringTime;
        table.setCell(row, BackgroundCountsTime, pair);
    } else if (k == QLatin1String("VZO") || k == QLatin1String("UCI") ||
               k == QLatin1String("PRB")) {
        s_.SampleTime = s_.MeasuringTime;
        table.setCell(row, SampleCountsTime, pair);
    }
    const QString counts =
        num::formatPicture(s_.RoiSums[std::size_t(index)][std::size_t(route)], u"######0", sep);
    table.setCell(row, Count1 - 1 + index, counts);
    record_.rows[std::size_t(route)] = row;
    // Route 2's cells are written once in the common count and again in its
    // own pass: a repetition has one count, as its cell holds it.
    QJsonArray& listed = record_.counts[std::size_t(route)];
    while (listed.size() < index) listed.append(QString());
    listed[index - 1] = counts;
    record_.measuringTime = s_.MeasuringTime;
}

void Run::finishRow(int route) {
    RouteTable& table = ctx_.table(route);
    table.setCurrent(position(route), table.currentColumn());
    const QString k = kind(route);
    if (k == QLatin1String("SPE")) {
        finishSpectrum(route);
    } else if (k == QLatin1String("POZ")) {
        finishBackground(route);
    } else if (k == QLatin1String("VZO")) {
        ComputeProgramActivity(ctx_, table, &notices_);
    } else if (k == QLatin1String("UCI")) {
        ComputeProgramEfficiency(ctx_, table);
    } else if (k == QLatin1String("PRB")) {
        // Both programs judge the working point of a counted check row; in
        // morvik such a row comes only from a loaded results file.
        CheckWorkingPoint(ctx_, route);
    }
}

// The block of both routes into the spectra file named by the row.
void Run::finishSpectrum(int route) {
    RouteTable& table = ctx_.table(route);
    QString name = table.cell(position(route), Description);
    if (name.isEmpty()) name = QStringLiteral("NONAME.sp%1").arg(route);
    const Result<QString> path = paths::build(ctx_.path(QStringLiteral("DATA")), name);
    if (!path) {
        critical(path.error().message, ctx_.variant.title);
    } else if (SpectraFile(ctx_, SpectraDirection::Write, *path)) {
        // The spectrum as it was written, byte for byte.
        if (const Result<QByteArray> bytes = fileio::readAll(*path)) {
            record_.spectra.append(QJsonObject{
                {QLatin1String("file"), records::journalPath(*path)},
                {QLatin1String("sha256"),
                 QString::fromLatin1(
                     QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex())}});
        }
    }
    for (int c = 1; c <= 256; ++c) {
        s_.Spectrum[std::size_t(c)][1] = s_.Channels[std::size_t(c)];
        s_.Spectrum[std::size_t(c)][2] = s_.Channels[std::size_t(256 + c)];
    }
    if (hooks_.showSpectrum) hooks_.showSpectrum(route);
}

void Run::finishBackground(int route) {
    RouteTable& table = ctx_.table(route);
    const int row = position(route);
    const QChar sep = ctx_.decimalSeparator;
    const num::PairText pair = num::splitPair(table.cell(row, BackgroundCountsTime));
    const double counts = pair.hasSlash ? num::readNumber(pair.first) : 0.0;
    const double time = pair.hasSlash ? num::readNumber(pair.second) : 1.0;
    // Three repetitions of more than 10922 s give a time the registry's 16 bits cannot hold.
    const Result<std::int16_t> seconds = num::roundToInt16(time);
    if (!seconds) {
        ShowCalculationError(ctx_, num::CalcError::Overflow);
        return;
    }
    s_.BackgroundCounts = float(counts);
    s_.BackgroundTime = *seconds;
    table.setCell(row, BackgroundCountsTime,
                  num::formatPicture(counts, u"#####0", sep) + QLatin1Char('/') +
                      num::formatPicture(*seconds, u"#####0", sep));

    const QString chamber = table.cell(row, ChamberName);
    if (chamber.isEmpty()) return;
    const QString question =
        isMorvik(ctx_) ? QCoreApplication::translate("Measurement",
                                                     "Chcete uložit hodnotu pozadí pro komoru č.:")
        : route == 1   ? QCoreApplication::translate("Measurement",
                                                     "Chcete uložit hodnotu pozadia pre komoru č.:")
                       : QCoreApplication::translate("Measurement",
                                                     "Chcete uložiť hodnotu pozadia pre komoru č.:");
    if (ctx_.op.message({question + chamber, QCoreApplication::translate("Measurement", "Dotaz"),
                         Icon::Question, Buttons::YesNo}) != Answer::Yes)
        return;
    ChamberRecord* record = FindChamber(ctx_.chambers, chamber);
    if (!record) {
        ctx_.op.message(UnknownChamberMessage(ctx_));
        return;
    }
    record->Background = s_.RoiSums[0][std::size_t(route)];
    record->BackgroundSeconds = s_.BackgroundTime;
    record->DateText = dates::formatTable(ctx_.clock.localNow());
    // A chamber is counted on either route: its background history takes
    // the values of both, or its chart and control limits see half of them.
    StoreCalibration(ctx_, chamber, CalibratedValue::Background,
                     ctx_.variant.keepsBackgroundRecords);
}

RunOutcome Run::endStep() {
    for (int route : {1, 2}) ctx_.table(route).setCurrent(1, ctx_.table(route).currentColumn());
    RunOutcome outcome{RunEnd::Completed, false};
    if (!s_.ResultsFileName.isEmpty())
        outcome.saved = ResultsFile(ctx_, s_.ResultsFileName, ResultsFileMode::Write).ok();
    return outcome;
}

RunOutcome Run::run() {
    // A stop left from before this run (a stopped run, the test panel's stop)
    // must not end it, nor keep its first commands from being sent.
    s_.StopRequested = false;
    if (s_.RunState == 2) s_.RunState = 0;

    // Preparation: the window sums, the high voltages and their settling time.
    for (auto& sums : s_.RoiSums) sums = {};
    send(analyser::kVoltage1, s_.HighVoltage1);
    if (stopped()) return {RunEnd::Stopped};
    send(analyser::kVoltage2, s_.HighVoltage2);
    if (stopped()) return {RunEnd::Stopped};
    s_.RunState = 0;
    WaitSeconds(ctx_, 2.0f);
    if (stopped()) return {RunEnd::Stopped};

    // Route 1 leads when its row has a kind that is counted; the route-2 row is counted with it.
    static const QStringList counted = {QStringLiteral("SPE"), QStringLiteral("POZ"),
                                        QStringLiteral("VZO"), QStringLiteral("UCI"),
                                        QStringLiteral("PRB")};
    bool route1Counted = false;
    if (s_.RowPos1 > 0 && counted.contains(kind(1))) {
        const Step checked = checkRow(1);
        if (checked == Step::End) return {end_};
        if (checked == Step::EndStep) return endStep();
        normaliseTimes(1);
        if (sendTime() == Step::End) return {end_};
        for (int index = 1; index <= s_.RepeatCount; ++index) {
            s_.MeasurementIndex = std::int16_t(index);
            if (countRepetition(index) == Step::End) return {end_};
            writeCounts(1, index);
            writeCounts(2, index);
        }
        route1Counted = true;
        finishRow(1);
        if (stopped()) return {RunEnd::Stopped};
    }

    // Route 2: counted alone, or given its cells from the common count.
    if (s_.RowPos2 <= 0 || !counted.contains(kind(2))) return endStep();
    const Step checked = checkRow(2);
    if (checked == Step::End) return {end_};
    if (checked == Step::EndStep) return endStep();
    normaliseTimes(2);
    if (sendTime() == Step::End) return {end_};
    for (int index = 1; index <= s_.RepeatCount; ++index) {
        s_.MeasurementIndex = std::int16_t(index);
        if (route1Counted) {
            const QString started = ctx_.table1.cell(s_.RowPos1, StartTime);
            ctx_.table2.setCell(
                s_.RowPos2, StartTime,
                started.isEmpty() ? dates::formatTable(ctx_.clock.localNow()) : started);
        } else {
            s_.MeasuringTime = usableTime(s_.MeasuringTime);
            if (sendTime() == Step::End) return {end_};
            if (countRepetition(index) == Step::End) return {end_};
        }
        writeCounts(2, index);
    }
    finishRow(2);
    if (stopped()) return {RunEnd::Stopped};
    return endStep();
}

}  // namespace

void RequestStop(ProgramState& state) {
    state.RunState = 2;
    state.StopRequested = true;
}

namespace {

QString runEndName(RunEnd end) {
    switch (end) {
        case RunEnd::Completed:
            return QStringLiteral("completed");
        case RunEnd::Stopped:
            return QStringLiteral("stopped");
        case RunEnd::Failed:
            return QStringLiteral("failed");
        case RunEnd::Refused:
            return QStringLiteral("refused");
    }
    return {};
}

// One `run` entry for a run that counted anything, however it ended.
void journalRun(Context& ctx, const RunRecord& record, const RunOutcome& outcome) {
    if (!ctx.records || !record.counted()) return;
    const ProgramState& s = ctx.state;
    QJsonObject routes;
    for (int route : {1, 2}) {
        const std::size_t r = std::size_t(route);
        if (record.rows[r] <= 0) continue;
        routes.insert(
            QString::number(route),
            QJsonObject{{QLatin1String("row"), record.rows[r]},
                        {QLatin1String("kind"), ctx.table(route).cell(record.rows[r], Kind)},
                        {QLatin1String("counts"), record.counts[r]}});
    }
    const int firstRoute = record.rows[1] > 0 ? 1 : 2;
    journalChange(ctx, records::EntryKind::Run,
                  {currentResultsFile(ctx), firstRoute, record.rows[std::size_t(firstRoute)]},
                  {{QLatin1String("routes"), routes},
                   {QLatin1String("measuringTime"), int(record.measuringTime)},
                   {QLatin1String("highVoltage1"), storedNumberText(s.HighVoltage1)},
                   {QLatin1String("highVoltage2"), storedNumberText(s.HighVoltage2)},
                   {QLatin1String("spectra"), record.spectra},
                   {QLatin1String("end"), runEndName(outcome.end)},
                   {QLatin1String("saved"), outcome.saved}});
}

}  // namespace

RunOutcome RunMeasurement(Context& ctx, Analyser& analyser, const MeasurementHooks& hooks) {
    // The run writes the tables to its results file: what it evaluates and
    // counts concerns that file.
    if (!ctx.state.ResultsFileName.trimmed().isEmpty())
        setTablesFile(ctx, ctx.state.ResultsFileName);
    Run run(ctx, analyser, hooks);
    const RunOutcome outcome = run.run();
    journalRun(ctx, run.record(), outcome);
    return outcome;
}

}  // namespace rad
