/*
 * Connects the chamber windows to the main window. commands() yields one entry, a toolbar button
 * and a Measurement menu item, that runs openServiceSettings. The service settings window is made
 * once and shown again on each later call. Each of its chamber-list requests opens a new chamber
 * list window. That list's signals are passed on: a registry save goes to the callback, and
 * history and control-chart requests each open a new child window.
 */
#include "chambers/chambers_ui.h"

#include "chambers/chamber_list_window.h"
#include "chambers/control_chart_window.h"
#include "core/context.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

ChambersUi::ChambersUi(Context& ctx, CommandHost& host, std::function<void()> chambersChanged,
                       QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), chambersChanged_(std::move(chambersChanged)) {}

CommandEntries ChambersUi::commands() {
    CommandEntry settings;
    settings.toolbar = {.place = 4,
                        .caption = QT_TRANSLATE_NOOP("Commands", "Nastavenie"),
                        .key = QStringLiteral("uci")};
    settings.menu = {.menu = CommandMenu::Measurement,
                     .place = 1,
                     .caption = QT_TRANSLATE_NOOP("Commands", "&Nastavenia"),
                     .shortcut = ctx_.variant.serviceSettingsShortcut};
    settings.run = CommandEntry::work([this] { openServiceSettings(); });
    CommandEntries entries;
    entries.push_back(std::move(settings));
    return entries;
}

void ChambersUi::openServiceSettings() {
    QMdiArea* mdi = host_.mdiArea();
    // The QPointer becomes null once the window is destroyed, so a new one is made on first use or
    // after it has gone; otherwise the existing one is reused.
    if (!serviceSettings_) {
        serviceSettings_ = new ServiceSettingsWindow(ctx_);
        mdi->addSubWindow(serviceSettings_);
        connect(serviceSettings_, &ServiceSettingsWindow::chamberListRequested, this,
                &ChambersUi::openChamberList);
    }
    // Both the MDI frame and the widget are shown, so a window that was hidden comes back
    // whichever of the two was hidden.
    serviceSettings_->parentWidget()->show();
    serviceSettings_->show();
    // After addSubWindow the widget's parent is its QMdiSubWindow frame, which is what
    // setActiveSubWindow needs.
    mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(serviceSettings_->parentWidget()));
    serviceSettings_->setFocus();
}

void ChambersUi::openChamberList() {
    // A new list window on every request; it is deleted when closed.
    auto* list = new ChamberListWindow(ctx_);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = host_.mdiArea()->addSubWindow(list);
    // The callback may be an empty std::function, so it is called only when set.
    connect(list, &ChamberListWindow::chambersChanged, this, [this] {
        if (chambersChanged_) chambersChanged_();
    });
    connect(list, &ChamberListWindow::efficiencyHistoryRequested, this,
            [this](const QString& path, const QString& caption) {
                openHistoryWindow(HistoryWindow::Kind::Efficiency, path, caption);
            });
    connect(list, &ChamberListWindow::backgroundHistoryRequested, this,
            [this](const QString& path, const QString& caption) {
                openHistoryWindow(HistoryWindow::Kind::Background, path, caption);
            });
    connect(list, &ChamberListWindow::controlChartRequested, this,
            [this, list](const QString& name) { openControlChart(name, list); });
    frame->show();
    list->show();
}

void ChambersUi::openControlChart(const QString& name, ChamberListWindow* list) {
    auto* chart = new ControlChartWindow(ctx_, name);
    // The list may be closed and deleted before the chart. The QPointer then reads null, and a
    // baseline change no longer touches it.
    QPointer<ChamberListWindow> owner = list;
    connect(chart, &ControlChartWindow::baselineChanged, this, [owner] {
        if (owner) owner->refreshControlColumn();
    });
    QMdiSubWindow* frame = host_.mdiArea()->addSubWindow(chart);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    chart->setFocus();
}

void ChambersUi::openHistoryWindow(HistoryWindow::Kind kind, const QString& path,
                                   const QString& caption) {
    auto* history = new HistoryWindow(ctx_, kind, path, caption);
    history->setAttribute(Qt::WA_DeleteOnClose);
    // Both the history widget and its frame are deleted on close.
    QMdiSubWindow* frame = host_.mdiArea()->addSubWindow(history);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    history->setFocus();
}

}  // namespace rad
