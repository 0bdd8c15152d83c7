#pragma once

// `mca01` / `mca02`: the spectrum view of one route, a child window of the
// main window. It paints what SpectrumViews holds for its route and forwards
// the scroll bar, the mouse on the drawing area and the keys L, P, G and
// Delete there. Its context menu copies the view to the clipboard as a
// picture and exports the route's counts as CSV.

#include <QWidget>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QScrollBar;

namespace rad {

struct Context;
class SpectrumViews;

// The tile group (core/tiling.h) of the two views' child windows.
inline constexpr int kSpectrumTileGroup = 1;

class SpectrumView final : public QWidget {
    Q_OBJECT
public:
    SpectrumView(Context& ctx, SpectrumViews& views, int route, QWidget* parent = nullptr);
    ~SpectrumView() override;

    int route() const { return route_; }
    // The drawing area `graf_sp`, the scroll bar `HScroll1`, the label `log_LIN`.
    QWidget* area() const;
    QScrollBar* scrollBar() const { return scroll_; }
    QLabel* scaleLabel() const { return scaleLabel_; }
    QLabel* channelLabel(int k) const { return labels_[k]; }

    // Puts the view in `mdi` as a child window (not shown yet).
    QMdiSubWindow* addTo(QMdiArea* mdi);

    // The view as it stands, as a picture; "Kopírovať obrázok" puts it on the clipboard.
    QImage picture();
    void copyPicture();
    // "Export do CSV".
    void exportCsv();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Area;
    // Shows what the logic holds for the route.
    void refresh();
    void placeParts();

    Context& ctx_;
    SpectrumViews& views_;
    int route_;
    Area* area_ = nullptr;
    QLabel* scaleLabel_ = nullptr;
    QLabel* labels_[6] = {};
    QScrollBar* scroll_ = nullptr;
    bool syncing_ = false;
};

}  // namespace rad
