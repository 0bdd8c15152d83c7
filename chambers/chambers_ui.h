#pragma once

// The chambers in the main window: "Nastavenie" and "&Nastavenia" open the
// service settings `Kon_m` (created on first use, kept after "&Ok"); their
// "&Komory" opens the chamber list `datab`, which opens a chamber's histories
// and its control chart, all as child windows.

#include "chambers/history_window.h"
#include "chambers/service_settings_window.h"
#include "core/command_entry_ui.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace rad {

struct Context;
class ChamberListWindow;

class ChambersUi final : public QObject {
    Q_OBJECT
public:
    // `chambersChanged` refills the chamber pick lists after the registry was saved.
    ChambersUi(Context& ctx, CommandHost& host, std::function<void()> chambersChanged,
               QObject* parent = nullptr);

    CommandEntries commands();

    void openServiceSettings();
    ServiceSettingsWindow* serviceSettings() const { return serviceSettings_; }
    void openChamberList();
    // The efficiency or background history of a chamber.
    void openHistoryWindow(HistoryWindow::Kind kind, const QString& path, const QString& caption);
    // "Regulačný diagram" of a chamber; `list` refreshes its verdicts when the baseline changes.
    void openControlChart(const QString& name, ChamberListWindow* list);

private:
    Context& ctx_;
    CommandHost& host_;
    std::function<void()> chambersChanged_;
    QPointer<ServiceSettingsWindow> serviceSettings_;
};

}  // namespace rad
