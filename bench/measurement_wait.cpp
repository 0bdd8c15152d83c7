// What the program costs while the analyser counts, and how fast it answers
// the stop button. Runs the real main window (offscreen or under Xvfb), the
// Qt operator and the serial layer against an analyser on a tty (the
// emulator, started by measurement_wait.sh as a separate process, so that
// only this program's CPU time is counted).
//
//   bench_measurement_wait DEVICE [SECONDS]
//
// Prints, one per line:
//   - the CPU time of a measurement of SECONDS (default 60) waited out, as a
//     share of one core;
//   - the time of a send-data transfer (1027 bytes) against its wire time;
//   - the stop latency (stop button to the transaction's return) in the
//     measurement wait, in a reply wait and in WaitSeconds.

#include "core/context.h"
#include "shell/program.h"
#include "shell/main_window.h"
#include "core/qt_operator_ui.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/system_serial_port.h"
#include "device/wait_seconds.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Bench {
    Bench(const QString& device)
        : op(clock),
          program(rad::zelvanVariant(), home.path(), op, clock, QLatin1Char(',')),
          window(ctx),
          serial(op, clock, [device](int) { return device; }),
          mca(ctx, serial) {
        op.attachShell(&window);
        window.show();
        ctx.state.ComPort = 1;
    }

    QByteArray send(std::int16_t code, rad::DataBytes data = {}) {
        QByteArray reply;
        mca.SendAnalyserCommand(code, data.high, data.low, reply);
        return reply;
    }

    // Presses "STOP" after `afterMs`, runs `operation`, and returns the time
    // from the press to the operation's return, in ms; negative when the
    // operation ended before the press.
    double stopLatency(int afterMs, const std::function<void()>& operation) {
        std::int64_t pressedAt = -1;
        QTimer::singleShot(afterMs, [&] {
            pressedAt = clock.monotonicMs();
            ctx.state.RunState = 2;  // what the stop command does
        });
        operation();
        const std::int64_t returnedAt = clock.monotonicMs();
        QApplication::processEvents();
        return pressedAt < 0 ? -1.0 : double(returnedAt - pressedAt);
    }

    QTemporaryDir home;
    rad::SystemClock clock;
    rad::QtOperator op;
    rad::Program program;
    rad::Context& ctx = program.ctx;
    rad::MainWindow window;
    rad::SystemSerialPort serial;
    rad::Analyser mca;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_measurement_wait DEVICE [SECONDS]\n");
        return 2;
    }
    const QString device = QString::fromLocal8Bit(argv[1]);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    Bench b(device);

    // ---- a measurement waited out --------------------------------------------------------
    b.ctx.state.RunState = 0;
    b.ctx.state.MeasuringTime = std::int16_t(seconds);
    if (b.send(rad::analyser::kMeasuringTime, rad::encodeDataBytes(seconds)) != "UT") {
        std::fprintf(stderr, "the analyser on %s does not answer\n", argv[1]);
        return 1;
    }
    b.ctx.state.RowPos1 = 1;
    b.ctx.state.MeasurementIndex = 1;
    const double cpu0 = cpuSeconds();
    const std::int64_t wall0 = b.clock.monotonicMs();
    const QByteArray block = b.send(rad::analyser::kStart);
    const double wall = double(b.clock.monotonicMs() - wall0) / 1000.0;
    const double cpu = cpuSeconds() - cpu0;
    if (block.size() != rad::analyser::kMeasurementBlockLength) {
        std::fprintf(stderr, "the measurement returned %lld bytes\n", (long long)block.size());
        return 1;
    }
    std::printf("measurement wait: %.1f s wall, %.3f s CPU = %.2f %% of one core\n", wall, cpu,
                100.0 * cpu / wall);

    // ---- transfer against wire time ------------------------------------------------------
    b.ctx.state.RunState = 0;
    const std::int64_t t0 = b.clock.monotonicMs();
    const qsizetype got = b.send(rad::analyser::kSendData).size();
    const double transfer = double(b.clock.monotonicMs() - t0) / 1000.0;
    // 10 bits a byte at 9600 baud, plus the 0.1 s pause before the port is opened.
    const double wire = 1027 * 10 / 9600.0;
    std::printf("send data: %lld bytes in %.3f s (wire time %.3f s + 0.100 s pause)\n",
                (long long)got, transfer, wire);

    // ---- stop latency --------------------------------------------------------------------
    std::vector<double> inMeasurement, inReply, inWait;
    for (int i = 0; i < 5; ++i) {
        b.ctx.state.RunState = 0;
        b.ctx.state.MeasuringTime = 30;
        b.send(rad::analyser::kMeasuringTime, rad::encodeDataBytes(30));
        b.ctx.state.RunState = 0;
        inMeasurement.push_back(
            b.stopLatency(700 + 137 * i, [&] { b.send(rad::analyser::kStart); }));
        b.ctx.state.RunState = 0;
        // Halfway through the 1027 bytes of a transfer.
        inReply.push_back(b.stopLatency(500 + 41 * i, [&] { b.send(rad::analyser::kSendData); }));
        b.ctx.state.RunState = 0;
        inWait.push_back(b.stopLatency(300 + 53 * i, [&] { rad::WaitSeconds(b.ctx, 10); }));
    }
    b.ctx.state.RunState = 0;
    b.send(rad::analyser::kStop);  // the analyser is left idle
    const auto report = [](const char* where, const std::vector<double>& ms) {
        std::printf("stop latency, %s: max %.0f ms (", where,
                    *std::max_element(ms.begin(), ms.end()));
        for (std::size_t i = 0; i < ms.size(); ++i) std::printf(i ? " %.0f" : "%.0f", ms[i]);
        std::printf(")\n");
    };
    report("measurement wait", inMeasurement);
    report("reply wait", inReply);
    report("WaitSeconds", inWait);
    return 0;
}
