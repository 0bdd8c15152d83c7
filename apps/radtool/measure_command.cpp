#include "measure_command.h"

#include "chambers/chamber_registry.h"
#include "cli.h"
#include "console_operator.h"
#include "core/clock.h"
#include "core/context.h"
#include "shell/program.h"
#include "core/event_wait.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/analyser_texts.h"
#include "device/port_paths.h"
#include "device/system_serial_port.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "output/results_file.h"
#include "tables/route_table_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

namespace rad {

namespace {

void writeLine(std::ostream& stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
    stream << '\n' << std::flush;
}

void writeError(std::ostream& err, const QString& text) {
    writeLine(err, QStringLiteral("radtool: ") + oneLine(text));
}

// ---- SIGINT ---------------------------------------------------------------------------

// The write end of the pipe that wakes the event loop; -1 when nobody listens.
std::atomic<int> gInterruptPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onInterrupt(int) {
    const int saved = errno;
    const int fd = gInterruptPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// While it lives, SIGINT asks the run to stop: the handler only writes a byte
// into a pipe, whose notifier wakes the event loop that every wait runs, and
// `stop` is called from there. The handler is reset by its first signal, so a
// second SIGINT ends the process as it would without it.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> stop) : stop_(std::move(stop)) {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char buffer[16];
            while (::read(fds_[0], buffer, sizeof buffer) > 0) {
            }
            interrupted_ = true;
            if (stop_) stop_();
        });
        gInterruptPipe.store(fds_[1]);
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
    }
    ~InterruptWatch() {
        if (installed_) ::sigaction(SIGINT, &previous_, nullptr);
        gInterruptPipe.store(-1);
        notifier_.reset();
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool interrupted() const { return interrupted_; }

private:
    std::function<void()> stop_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_ {};
    bool installed_ = false;
    bool interrupted_ = false;
};

// ---- the operator of a run ------------------------------------------------------------

// The console's messages and answers, waits in Qt's event loop (the serial
// port's data and SIGINT wake them), and the status line on standard error.
class MeasureOperator final : public Operator {
public:
    MeasureOperator(Operator& inner, const Clock& clock, std::ostream& err, bool verbose)
        : inner_(inner), clock_(clock), err_(err), verbose_(verbose) {}

    // The state whose run a port that cannot be opened or written stops.
    void watch(ProgramState& state) { state_ = &state; }
    bool portFailed() const { return portFailed_; }
    const QString& portError() const { return portError_; }

    Answer message(const MessageBox& box) override { return inner_.message(box); }
    std::optional<QString> input(const InputBox& box) override { return inner_.input(box); }
    QString chooseFile(const FileDialog& d) override { return inner_.chooseFile(d); }
    void setStatus(int panel, const QString& text) override {
        inner_.setStatus(panel, text);
        if (panel != 1 || text.isEmpty()) return;
        // Every change of panel 1 once; the console already writes them with --verbose.
        if (!verbose_ && text != shown_)
            writeLine(err_, QStringLiteral("Status 1\t") + oneLine(text));
        shown_ = text;
        // A transaction that could not open or write the port gives up without
        // a box and without failing the run; its start would count nothing.
        const bool lost =
            text.contains(devicetext::openError()) || text.contains(devicetext::writeError());
        if (lost && !portFailed_) {
            portFailed_ = true;
            portError_ = text;
            if (state_) RequestStop(*state_);
        }
    }
    void setCaption(const QString& caption) override { inner_.setCaption(caption); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void setProgress(bool visible, int value, int maximum) override {
        inner_.setProgress(visible, value, maximum);
    }
    void setLinkIndicator(bool connected) override { inner_.setLinkIndicator(connected); }
    void lockCommands(bool locked) override { inner_.lockCommands(locked); }
    void closeSplash() override { inner_.closeSplash(); }
    void setClipboardText(const QString& text) override { inner_.setClipboardText(text); }
    QString clipboardText() override { return inner_.clipboardText(); }
    void beep() override { inner_.beep(); }
    void endProcess(int code) override { inner_.endProcess(code); }

    void processPending() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void waitUntil(std::int64_t deadlineMs) override { waitInEventLoop(clock_, deadlineMs); }

private:
    Operator& inner_;
    const Clock& clock_;
    std::ostream& err_;
    const bool verbose_;
    ProgramState* state_ = nullptr;
    QString shown_;
    bool portFailed_ = false;
    QString portError_;
};

QString outcomeText(RunEnd end) {
    switch (end) {
        case RunEnd::Completed:
            return QStringLiteral("the results file was not saved");
        case RunEnd::Stopped:
            return QStringLiteral("the run was stopped; the results file was not saved");
        case RunEnd::Failed:
            return QStringLiteral("a start failed; the results file was not saved");
        case RunEnd::Refused:
            return QStringLiteral("a row lacks what its kind needs; nothing was counted or saved");
    }
    return {};
}

}  // namespace

int runMeasureCommand(const MeasureRequest& request, Operator& console, std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    if (!QFileInfo(request.home).isDir()) {
        writeError(err, QStringLiteral("no program folder %1").arg(request.home));
        return kExitError;
    }
    // The run ends by saving the file: a folder that is not there would only be found then.
    const QFileInfo file(request.file);
    if (!file.absoluteDir().exists()) {
        writeError(err, QStringLiteral("no folder for %1").arg(request.file));
        return kExitError;
    }

    SystemClock clock;
    MeasureOperator op(console, clock, err, request.verbose);
    Program program(variant, request.home, op, clock, request.decimalSeparator);
    Context& ctx = program.ctx;
    op.watch(ctx.state);
    writeStartValues(ctx);

    // The program's settings and registry, as its start-up reads them; a
    // folder without them gives the settings of a new program and no chambers.
    if (QFileInfo::exists(ctx.path(variant.settingsFileName)) &&
        !SettingsFile(ctx, SettingsMode::Read)) {
        writeError(err, QStringLiteral("cannot read the settings of %1").arg(request.home));
        return kExitError;
    }
    applySettingsReadChecks(ctx.state);
    if (QFileInfo::exists(ctx.path(chamberFileName()))) LoadChambers(ctx);

    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    if (file.exists()) {
        if (const Status read = ResultsFile(ctx, request.file, ResultsFileMode::Read); !read) {
            // --no to a file of the other program: its question was the one line.
            if (!isDeclinedLoad(read.error()))
                writeError(err, QStringLiteral("cannot read %1").arg(request.file));
            return kExitError;
        }
    }
    ProgramState& s = ctx.state;
    for (const int row : {request.row1, request.row2}) {
        if (row < 0 || row > s.RowCount) {
            writeError(err, QStringLiteral("--rows: %1 is not a row of %2 (0..%3)")
                                .arg(row)
                                .arg(request.file)
                                .arg(s.RowCount));
            return kExitError;
        }
    }
    createDataFolders(ctx);

    // Port 1 is the device named on the command line; no device: the simulation.
    const QString home = request.home;
    const std::optional<QString> device = request.device;
    SystemSerialPort serial(op, clock, [home, device](int port) {
        return device && port == 1 ? *device : devicePathForPort(home, port);
    });
    Analyser analyser(ctx, serial);
    ctx.analyser = &analyser;
    s.ComPort = device ? 1 : 0;
    s.RunState = 0;
    s.ResultsFileName = request.file;
    s.RowPos1 = std::int16_t(request.row1);
    s.RowPos2 = std::int16_t(request.row2);

    RunOutcome outcome;
    {
        InterruptWatch interrupt([&s] { RequestStop(s); });
        outcome = MeasureChosenRows(ctx, analyser, QString());
    }
    ctx.analyser = nullptr;

    if (op.portFailed()) {
        writeError(err, QStringLiteral("the analyser's port cannot be used (%1); the results "
                                       "file was not saved")
                            .arg(op.portError()));
        return kExitNotMeasured;
    }
    if (outcome.end == RunEnd::Completed && outcome.saved) return kExitOk;
    writeError(err, outcomeText(outcome.end));
    return kExitNotMeasured;
}

}  // namespace rad
