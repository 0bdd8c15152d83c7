#include "workingpoint/working_point_ui.h"

#include "chambers/chambers_ui.h"
#include "core/context.h"
#include "core/service_password_dialog.h"
#include "output/printer_setup_ui.h"
#include "workingpoint/napeti_window.h"
#include "workingpoint/working_point_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace rad {

namespace {

// Runs `work` after the watched window is next hidden (or closed), once the
// area has done what it does on a hide (activating another window).
class AfterNextHide final : public QObject {
public:
    AfterNextHide(QWidget* watched, QObject* owner, std::function<void()> work)
        : QObject(owner), watched_(watched), work_(std::move(work)) {
        watched->installEventFilter(this);
    }
    const QWidget* watched() const { return watched_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == watched_) {
            watched->removeEventFilter(this);
            watched_ = nullptr;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> watched_;
    std::function<void()> work_;
};

}  // namespace

WorkingPointUi::WorkingPointUi(Context& ctx, CommandHost& host, ChambersUi& chambers,
                               PrinterSetup& printerSetup, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), chambers_(chambers), printerSetup_(printerSetup) {}

CommandEntries WorkingPointUi::commands() {
    CommandEntry entry;
    entry.toolbar = {.place = 3,
                     .caption = QT_TRANSLATE_NOOP("Commands", "PRB"),
                     .key = QStringLiteral("plato"),  // a key, not translated
                     .showsFailures = true};
    entry.menu = {.menu = CommandMenu::Measurement,
                  .place = 0,
                  .caption = QT_TRANSLATE_NOOP("Commands", "Pracovné body"),
                  .shortcut = ctx_.variant.workingPointShortcut};
    entry.run = CommandEntry::work([this] { open(); });
    CommandEntries entries;
    entries.push_back(std::move(entry));
    return entries;
}

void WorkingPointUi::hide() {
    if (window_) window_->hide();
}

void WorkingPointUi::open() {
    if (!ctx_.plateauTable) return;
    if (window_) {
        window_->showMaximized();
        return;
    }
    for (int route : {1, 2})
        if (QMdiSubWindow* w = host_.routeWindow(route)) w->hide();

    QMdiArea* mdi = host_.mdiArea();
    WorkingPointHooks hooks;
    hooks.askPassword = vstuptAsker(host_.dialogParent());
    // "Nastav" and the evaluation fill the service settings window.
    hooks.serviceSettings = [this, mdi]() -> ServiceSettingsForm* {
        // The area gives the settings the maximised state of the window they
        // cover, and that window its normal size; it gets its state back when
        // the settings go ("&Ok", "&Zavrieť").
        const bool maximised = window_ && window_->isMaximized();
        chambers_.openServiceSettings();
        ServiceSettingsWindow* settings = chambers_.serviceSettings();
        if (!settings) return nullptr;
        QWidget* settingsFrame = settings->parentWidget();
        bool watched = false;
        for (const QObject* child : children())
            if (const auto* w = dynamic_cast<const AfterNextHide*>(child))
                watched = watched || w->watched() == settingsFrame;
        if (maximised && settingsFrame && !watched) {
            new AfterNextHide(settingsFrame, this, [this, mdi] {
                if (!window_ || window_->isHidden()) return;
                window_->showMaximized();
                mdi->setActiveSubWindow(window_);
            });
        }
        return &settings->form();
    };
    auto* window = new NapetiWindow(ctx_, *ctx_.plateauTable, {});
    window->printer = [this] { return &printerSetup_.landscapePrinter(); };
    QMdiSubWindow* frame = mdi->addSubWindow(window);
    window_ = frame;
    // "Zavrieť" and the end of "Štart" close the window and bring the tables back.
    hooks.closeWindow = [this, frame] {
        frame->close();
        for (int route : {2, 1})
            if (QMdiSubWindow* w = host_.routeWindow(route)) w->showNormal();
        host_.tileChildren(true);
    };
    hooks.chooseRoutes = window->session().hooks.chooseRoutes;
    window->session().hooks = std::move(hooks);
    // Ctrl+X closes the window itself; its frame goes with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // When the frame itself is being destroyed (closed, or the main window
    // ends), it deletes the window as its child: it is no frame any more by
    // then, and there is nothing to close.
    connect(window, &QObject::destroyed, this, [guard = QPointer<QWidget>(frame)] {
        if (auto* f = qobject_cast<QMdiSubWindow*>(guard.data())) f->close();
    });
    frame->showMaximized();
    window->setFocus();
}

}  // namespace rad
