// What a whole measurement run costs and how fast it answers STOP: the real
// program (main window offscreen, route windows, the Qt operator, the serial
// layer) runs the start on a sample row of each route against the analyser
// emulator at 9600 baud and in real time, started by measurement_run.sh as
// separate processes so that only this program's CPU time is counted.
//
//   bench_measurement_run DEVICE SILENT_DEVICE [SECONDS]
//
// DEVICE is an emulator that answers; SILENT_DEVICE one that answers nothing
// (its reply waits run to their time-out). Both routes count SECONDS
// (default 5) twice. Prints:
//   - the CPU time of the run as a share of its wall time;
//   - per repetition, the time from the start command to its decoded block
//     against its allowance: the measuring time, the wire time of its bytes
//     (4 out, 2 + 1026 in, 10 bits a byte at 9600 baud), the 0.1 s pause
//     before the port is opened, and 50 ms;
//   - the stop latency (STOP to RunMeasurement's return) in each kind of wait.

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/forwarding_operator.h"
#include "core/qt_operator_ui.h"
#include "core/settings_file.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "shell/desktop_program_ui.h"
#include "shell/program.h"
#include "tables/route_table.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using rad::Answer;
using rad::Buttons;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The Qt operator of the program, with every status text and the end of each
// busy spell time-stamped. A message box is not shown (nobody would close
// it): it is printed and answered as its last button would be.
class BenchOperator final : public rad::ForwardingOperator {
public:
    explicit BenchOperator(rad::QtOperator& inner) : ForwardingOperator(inner) {}

    struct Event {
        double at;
        QString status;  // empty: the busy cursor was reset
        double cpu;
        long waits;
    };
    std::vector<Event> events;
    std::function<void(const QString&)> onStatus;
    int boxes = 0;
    long waits = 0;  // waits in the event loop

    Answer message(const rad::MessageBox& box) override {
        ++boxes;
        std::printf("  (message box \"%s\": %s)\n", qPrintable(box.title),
                    qPrintable(QString(box.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        switch (box.buttons) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::OkCancel:
                return Answer::Cancel;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::No;
            case Buttons::RetryCancel:
                return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    void setStatus(int panel, const QString& text) override {
        if (panel == 1) events.push_back({nowSeconds(), text, cpuSeconds(), waits});
        ForwardingOperator::setStatus(panel, text);
        if (panel == 1 && onStatus) onStatus(text);
    }
    void setBusy(bool busy) override {
        if (!busy) events.push_back({nowSeconds(), QString(), cpuSeconds(), waits});
        ForwardingOperator::setBusy(busy);
    }
    void waitUntil(std::int64_t deadlineMs) override {
        ++waits;
        ForwardingOperator::waitUntil(deadlineMs);
    }
};

// A water sample that passes its checks and evaluates: sampled 6 h and
// circulated 4 h before `now`, for an hour.
void fillSample(rad::RouteTable& table, const QDateTime& now, int seconds) {
    const std::map<int, QString> cells = {
        {rad::Kind, QStringLiteral("VZO")},
        {rad::ChamberName, QStringLiteral("K1        ")},
        {rad::TimeRepeats, QStringLiteral("%1/2").arg(seconds)},
        {rad::Volume, QStringLiteral("0,25")},
        {rad::BackgroundCountsTime, QStringLiteral("100/1000")},
        {rad::RowEfficiency, QStringLiteral("1,5")},
        {rad::SamplingTime, rad::dates::formatTable(now.addSecs(-6 * 3600))},
        {rad::CirculationStart, rad::dates::formatTable(now.addSecs(-4 * 3600))},
        {rad::CirculationMinutes, QStringLiteral("60")},
        {rad::FactorC, QStringLiteral("1,00315 / 0,83")},
        {rad::FactorD, QStringLiteral("0,98501 / 2,00")},
    };
    for (int column = 1; column < rad::RouteTable::kColumns; ++column) table.setCell(1, column, {});
    for (const auto& [column, text] : cells) table.setCell(1, column, text);
}

struct Bench {
    Bench(const QString& device, const QString& silentDevice)
        : op(qtOperator), objects(rad::zelvanVariant(), home.path(), op, clock, QLatin1Char(',')) {
        // Port 1 is the answering analyser, port 2 the silent one.
        QFile ports(QDir(home.path()).filePath(QStringLiteral("ports.cfg")));
        if (ports.open(QIODevice::WriteOnly)) {
            ports.write(("1 = " + device + "\n2 = " + silentDevice + "\n").toUtf8());
            ports.close();
        }
        rad::ProgramState& s = ctx.state;
        s.ComPort = 1;
        s.RowCount = 3;
        s.HighVoltage1 = 1000;
        s.HighVoltage2 = 1000;
        s.RoiFrom = {0, 1, 1};
        s.RoiTo = {0, 255, 255};
        s.PlateauRoiFrom = {0, 1, 1};
        s.PlateauRoiTo = {0, 255, 255};
        s.StatConstNva = s.StatConstNda = 1.645f;
        rad::SettingsFile(ctx, rad::SettingsMode::Write);
        rad::ChamberRecord k1;
        k1.Name = QStringLiteral("K1        ");
        k1.Background = 100;
        k1.Efficiency = 1.5f;
        k1.DateText = QString(16, QLatin1Char(' '));
        k1.BackgroundSeconds = 1000;
        ctx.chambers.Chambers = {k1};
        ctx.chambers.ChamberCount = 1;
        rad::SaveChambers(ctx);
        // The program's own start-up: registry, main window, settings, route
        // windows, the link check on port 1.
        program.start();
    }

    rad::Analyser& analyser() { return *ctx.analyser; }

    void chooseRows(int seconds) {
        fillSample(ctx.table1, clock.localNow(), seconds);
        fillSample(ctx.table2, clock.localNow(), seconds);
        ctx.state.ResultsFileName = ctx.path(QStringLiteral("DATA/bench.RAD"));
        ctx.state.RowPos1 = 1;
        ctx.state.RowPos2 = 1;
    }

    // Runs the sequencer on port `port` and presses STOP `afterMs` after the
    // status line first shows `trigger`; the time from the press to the
    // sequencer's return, in ms (negative when the run ended first).
    double stopLatency(int port, const QString& trigger, int afterMs, int seconds) {
        chooseRows(seconds);
        ctx.state.ComPort = std::int16_t(port);
        double pressedAt = -1;
        bool armed = true;
        QTimer press;  // gone with the trial, so it cannot press STOP in the next one
        press.setSingleShot(true);
        press.setTimerType(Qt::PreciseTimer);
        QObject::connect(&press, &QTimer::timeout, [&] {
            pressedAt = nowSeconds();
            rad::RequestStop(ctx.state);  // what STOP does
        });
        op.onStatus = [&](const QString& text) {
            if (!armed || text != trigger) return;
            armed = false;
            press.start(afterMs);
        };
        const rad::RunOutcome outcome = rad::RunMeasurement(ctx, analyser());
        const double returnedAt = nowSeconds();
        op.onStatus = {};
        QApplication::processEvents();
        // The analyser is left idle for the next trial.
        ctx.state.ComPort = 1;
        ctx.state.RunState = 0;
        QByteArray reply;
        analyser().SendAnalyserCommand(rad::analyser::kStop, 0, 0, reply);
        ctx.state.RunState = 0;
        if (outcome.end != rad::RunEnd::Stopped || pressedAt < 0) return -1;
        return (returnedAt - pressedAt) * 1000.0;
    }

    QTemporaryDir home;
    rad::SystemClock clock;
    rad::QtOperator qtOperator{clock};
    BenchOperator op;
    rad::Program objects;
    rad::Context& ctx = objects.ctx;
    rad::DesktopProgram program{ctx, &qtOperator};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_measurement_run DEVICE SILENT_DEVICE [SECONDS]\n");
        return 2;
    }
    const int seconds = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 16382) : 5;
    Bench b(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!b.ctx.analyser) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }

    // ---- a whole run: two sample rows, both routes, 2 × SECONDS ------------------------
    b.chooseRows(seconds);
    b.op.events.clear();
    const double cpu0 = cpuSeconds();
    const double wall0 = nowSeconds();
    const rad::RunOutcome outcome = rad::MeasureChosenRows(b.ctx, b.analyser(), QString());
    const double wall = nowSeconds() - wall0;
    const double cpu = cpuSeconds() - cpu0;
    if (outcome.end != rad::RunEnd::Completed || !outcome.saved) {
        std::fprintf(stderr, "the run did not complete (%d, saved %d): is %s an analyser?\n",
                     int(outcome.end), int(outcome.saved), argv[1]);
        return 1;
    }
    std::printf("measurement run: 2 rows, 2 x %d s, 9600 baud, the real program offscreen\n",
                seconds);
    std::printf("  CPU %.3f s of %.2f s wall = %.2f %%   (goal <= 1 %%)  %s\n", cpu, wall,
                100.0 * cpu / wall, 100.0 * cpu / wall <= 1.0 ? "ok" : "OVER");
    // Where the CPU goes: the blocks arriving (from the end of the measuring
    // time to the complete block) against the rest of the run.
    double transferCpu = 0, transferTime = 0;
    long transferWaits = 0;
    int blocks = 0;
    for (std::size_t i = 0; i < b.op.events.size(); ++i) {
        if (!b.op.events[i].status.endsWith(QStringLiteral(" , meranie ukončené."))) continue;
        std::size_t j = i + 1;
        while (j < b.op.events.size() &&
               b.op.events[j].status != QStringLiteral("Meranie bolo ukončené, dáta prenesená."))
            ++j;
        if (j >= b.op.events.size()) break;
        transferCpu += b.op.events[j].cpu - b.op.events[i].cpu;
        transferTime += b.op.events[j].at - b.op.events[i].at;
        transferWaits += b.op.events[j].waits - b.op.events[i].waits;
        ++blocks;
        i = j;
    }
    if (blocks > 0) {
        std::printf(
            "  of the CPU: %.3f s while %d blocks arrived (%.2f s, %ld event-loop waits), "
            "%.3f s in the other %.2f s\n",
            transferCpu, blocks, transferTime, transferWaits, cpu - transferCpu,
            wall - transferTime);
    }

    // ---- each repetition: start command to decoded block -----------------------------
    // The start's transaction begins with "Štart merania"; its block has been
    // decoded when the busy cursor is reset after "... dáta prenesená.".
    const double wire = (4 + 2 + 1026) * 10 / 9600.0;
    const double allowance = seconds + wire + 0.100 + 0.050;
    std::printf("\n  repetition   start -> block   allowance      spare\n");
    int repetition = 0;
    bool allWithin = true;
    for (std::size_t i = 0; i < b.op.events.size(); ++i) {
        if (b.op.events[i].status != QStringLiteral("Štart merania")) continue;
        std::size_t j = i + 1;
        while (j < b.op.events.size() &&
               b.op.events[j].status != QStringLiteral("Meranie bolo ukončené, dáta prenesená."))
            ++j;
        while (j < b.op.events.size() && !b.op.events[j].status.isNull()) ++j;
        if (j >= b.op.events.size()) break;
        const double took = b.op.events[j].at - b.op.events[i].at;
        allWithin = allWithin && took <= allowance;
        std::printf("  %10d   %12.3f s   %7.3f s   %+6.0f ms  %s\n", ++repetition, took, allowance,
                    (allowance - took) * 1000.0, took <= allowance ? "ok" : "OVER");
        i = j;
    }
    std::printf(
        "  (allowance: %d s + %.3f s wire + 0.100 s pause before the port opens + 0.050 s)\n",
        seconds, wire);
    if (repetition != 2) std::printf("  (%d repetitions found, 2 expected)\n", repetition);

    // ---- stop latency in each kind of wait -------------------------------------------
    struct Kind {
        const char* name;
        int port;
        QString trigger;
        int afterMs;
    };
    const Kind kinds[] = {
        {"voltage wait (2 s)", 1, QStringLiteral("Napätie na TRASE č.2 nastavené."), 900},
        {"time wait (0.5 s)", 1, QStringLiteral("Čas merania v MCA nastavený."), 200},
        {"measuring wait", 1, QStringLiteral("Meranie je naštartované."), seconds * 500},
        {"block arriving", 1, QStringLiteral("Meranie je naštartované."), seconds * 1000 + 500},
        {"reply wait (silent analyser)", 2, QStringLiteral("COM2 čakanie na odpoveď (pokus:1)"),
         1200},
    };
    std::printf("\n  stop latency, STOP to RunMeasurement's return   (goal <= 100 ms)\n");
    bool allFast = true;
    for (const Kind& k : kinds) {
        std::vector<double> ms;
        for (int trial = 0; trial < 3; ++trial)
            ms.push_back(b.stopLatency(k.port, k.trigger, k.afterMs + 37 * trial, seconds));
        const double worst = *std::max_element(ms.begin(), ms.end());
        const bool missed = std::any_of(ms.begin(), ms.end(), [](double v) { return v < 0; });
        allFast = allFast && !missed && worst <= 100;
        std::printf("  %-30s max %5.1f ms  (%.1f %.1f %.1f)  %s\n", k.name, worst, ms[0], ms[1],
                    ms[2],
                    missed         ? "NOT STOPPED"
                    : worst <= 100 ? "ok"
                                   : "OVER");
    }
    if (b.op.boxes) std::printf("\n  %d message box(es) shown\n", b.op.boxes);
    return (100.0 * cpu / wall <= 1.0 && allWithin && allFast) ? 0 : 3;
}
