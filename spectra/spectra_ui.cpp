/*
 * Owns the two spectrum views and their MDI child windows, creating each on first use, and
 * connects the spectra commands to them. Each command method first makes sure both views exist. It
 * then runs the matching function from spectra_commands on the shared SpectrumViews and hands the
 * returned SpectraShown to show. show restores and raises the named frames and calls the tile
 * callback.
 */
#include "spectra/spectra_ui.h"

#include "spectra/spectra_commands.h"
#include "spectra/spectrum_view.h"
#include "spectra/spectrum_views.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

SpectraUi::SpectraUi(Context& ctx, QMdiArea* mdi, std::function<void()> tile, QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      mdi_(mdi),
      tile_(std::move(tile)),
      views_(std::make_unique<SpectrumViews>(ctx)) {}

// A QPointer reads as null once its object is gone, so a widget destroyed along with its frame is
// null here, and deleting null does nothing.
SpectraUi::~SpectraUi() {
    // The views go before the logic they show and listen to.
    for (auto& f : frames_) delete f.data();
    for (auto& v : widgets_) delete v.data();
}

SpectrumView* SpectraUi::view(int route) {
    // Route 2 uses slot 1; any other route uses slot 0.
    const int i = route == 2 ? 1 : 0;
    // Nothing is created once the MDI area is gone; the result is then null unless the view
    // already existed.
    if (!widgets_[i] && mdi_) {
        auto* v = new SpectrumView(ctx_, *views_, route);
        widgets_[i] = v;
        frames_[i] = v->addTo(mdi_);
        // Example: a 1000×600 viewport gives a 1000×300 frame, enlarged if the frame's minimum
        // size hint is bigger.
        frames_[i]->resize(QSize(mdi_->viewport()->width(), mdi_->viewport()->height() / 2)
                               .expandedTo(frames_[i]->minimumSizeHint()));
    }
    return widgets_[i];
}

QMdiSubWindow* SpectraUi::frame(int route) {
    view(route);
    return frames_[route == 2 ? 1 : 0];
}

void SpectraUi::show(const SpectraShown& shown) {
    for (int route : shown.routes) {
        // Created first, so that a view redrawn before it existed shows the redraw.
        if (QMdiSubWindow* f = frame(route)) {
            // showNormal restores a frame that was minimised, maximised or hidden. With {2, 1},
            // route 1 is raised last and ends on top.
            f->showNormal();
            f->raise();
        }
    }
    if (shown.tile && tile_) tile_();
}

void SpectraUi::loadSpectrumFile() {
    // Both views exist before the command redraws them, whichever routes it returns.
    view(1), view(2);
    show(LoadSpectrumFile(ctx_, *views_));
}

void SpectraUi::clearSpectra() {
    view(1), view(2);
    show(ClearSpectra(ctx_, *views_));
}

void SpectraUi::loadSpectraFile() {
    view(1), view(2);
    show(LoadSpectraFile(ctx_, *views_));
}

// Saving only writes a file and redraws nothing, so no view is needed.
void SpectraUi::saveSpectraFile() { SaveSpectraFile(ctx_); }

void SpectraUi::showAnalyserSpectra() {
    view(1), view(2);
    show(ShowAnalyserSpectra(ctx_, *views_));
}

void SpectraUi::showMeasuredSpectrum(int route, QMdiSubWindow* table) {
    QMdiSubWindow* f = frame(route);
    if (!f) return;
    // Hidden while it is moved, then shown again by show below.
    f->hide();
    // Over the table, and no lower than the view stays readable.
    if (table && !table->isMinimized())
        f->setGeometry(QRect(table->geometry().topLeft(),
                             table->geometry().size().expandedTo(f->minimumSizeHint())));
    show(ShowMeasuredSpectrum(ctx_, *views_, route));
}

void SpectraUi::closeViews() {
    for (auto& f : frames_) {
        // Hidden, not destroyed: view and frame return the same windows later.
        if (f) f->hide();
    }
}

CommandEntries SpectraUi::commands() {
    CommandEntries entries;
    CommandEntry menu;
    menu.menu = {.menu = CommandMenu::System,
                 .place = 3,
                 .caption = QT_TRANSLATE_NOOP("Commands", "S&pektrá")};
    // Each entry's action captures this, so the entries must not outlive this object.
    menu.run = CommandEntry::work([this] { loadSpectrumFile(); });
    entries.push_back(std::move(menu));

    struct Button {
        int index;
        const char* caption;
        void (SpectraUi::*run)();
    };
    const Button buttons[] = {
        {5, QT_TRANSLATE_NOOP("Commands", "Nulovanie spektier"), &SpectraUi::clearSpectra},
        {6, QT_TRANSLATE_NOOP("Commands", "Načítanie spektier"), &SpectraUi::loadSpectraFile},
        {7, QT_TRANSLATE_NOOP("Commands", "Uloženie spektier"), &SpectraUi::saveSpectraFile}};
    for (const Button& b : buttons) {
        CommandEntry test;
        // QT_TRANSLATE_NOOP only marks the captions for the catalogue; they are stored as their
        // source text.
        test.testButton = {.index = b.index, .caption = QString::fromUtf8(b.caption)};
        test.run = CommandEntry::work([this, run = b.run] { (this->*run)(); });
        entries.push_back(std::move(test));
    }
    return entries;
}

}  // namespace rad
