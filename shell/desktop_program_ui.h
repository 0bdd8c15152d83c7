#pragma once

#include "core/variant.h"

#include <QPointer>

#include "core/splash_window.h"

#include <functional>
#include <memory>

class QGuiApplication;

namespace rad {

class Analyser;
class SystemSerialPort;
class TerminationSignal;

struct Context;
class MainWindow;
class QtOperator;

// The start-up sequence of the desktop programs, in order: the chamber
// registry, the splash, the start values, the data folders, the settings file,
// the main window and its placement. Each step ignores its errors.
class DesktopProgram {
public:
    // `qtOperator` is the context's operator when it is the Qt one (the
    // programs); tests pass nullptr and a scripted operator in the context.
    DesktopProgram(Context& ctx, QtOperator* qtOperator);
    ~DesktopProgram();

    void start();
    // A results file to load at the end of start-up, after the link check.
    void openAtStart(const QString& resultsFile) { resultsFileAtStart_ = resultsFile; }
    // The end of the desktop session (its manager's request, or SIGTERM)
    // saves the settings and the placement without asking and ends; a request
    // during start-up is carried out once the placement of the last run is
    // read (at once in the link check's waits and boxes), or at once when a
    // box waits for an answer, saving only what was read by then.
    void watchSessionEnd(QGuiApplication& app, TerminationSignal& termination);
    MainWindow& window() { return *window_; }
    SplashWindow* splash() const { return splash_; }

private:
    Context& ctx_;
    QtOperator* qtOperator_;
    std::unique_ptr<MainWindow> window_;
    QPointer<SplashWindow> splash_;
    // The serial line and the analyser behind it live as long as the program.
    std::unique_ptr<SystemSerialPort> serial_;
    std::unique_ptr<Analyser> analyser_;
    std::function<void()> sessionEnd_;
    QString resultsFileAtStart_;
    bool started_ = false;
    bool settingsRead_ = false;
    bool placementRead_ = false;
    bool endRequested_ = false;
};

// The entry of zelvan and morvik: start-up, the event loop, and the exit.
int runDesktopProgram(const Variant& variant, int argc, char** argv);

}  // namespace rad
