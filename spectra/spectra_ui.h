#pragma once

// The spectrum views in the main window: creates `mca01` and `mca02` as child
// windows when first needed, runs the spectra commands and shows the views
// they name. Its commands are the menu entry "S&pektrá" and the spectra
// buttons of the test panel; the measurement shows its spectra here too.

#include "core/command_entry_ui.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace rad {

struct Context;
class SpectrumView;
class SpectrumViews;
struct SpectraShown;

class SpectraUi final : public QObject {
    Q_OBJECT
public:
    // `tile` tiles the main window's children horizontally.
    SpectraUi(Context& ctx, QMdiArea* mdi, std::function<void()> tile, QObject* parent = nullptr);
    ~SpectraUi() override;

    // "S&pektrá" and the test panel's "Nulovanie spektier", "Načítanie
    // spektier" and "Uloženie spektier".
    CommandEntries commands();

    SpectrumViews& views() { return *views_; }
    // The view of `route` and its child window, created on first use.
    SpectrumView* view(int route);
    QMdiSubWindow* frame(int route);

    // Menu "S&pektrá".
    void loadSpectrumFile();
    // Test panel: "Nulovanie spektier", "Načítanie spektier", "Uloženie spektier".
    void clearSpectra();
    void loadSpectraFile();
    void saveSpectraFile();
    // After a test panel command refilled the spectra from the analyser.
    void showAnalyserSpectra();
    // After a spectrum-only row of `route`: the view placed over the route's
    // table window `table` (unless that is minimised) and shown.
    void showMeasuredSpectrum(int route, QMdiSubWindow* table);
    // Service mode off: both views are closed.
    void closeViews();

    // Shows the views `shown` names, in its order, then tiles when it asks.
    void show(const SpectraShown& shown);

private:
    Context& ctx_;
    QPointer<QMdiArea> mdi_;
    std::function<void()> tile_;
    std::unique_ptr<SpectrumViews> views_;
    QPointer<SpectrumView> widgets_[2];
    QPointer<QMdiSubWindow> frames_[2];
};

}  // namespace rad
