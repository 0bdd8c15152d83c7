/*
 * Qt widget for one route's spectrum: a white window holding the black drawing area, its scale
 * label, six channel labels and a horizontal scroll bar. The widget keeps no spectrum state of its
 * own. Area paints SpectrumViews::view(route) and turns presses, drags and the keys L, P, G and
 * Delete into calls on SpectrumViews; the scroll bar reports its arrows and value changes there
 * too. SpectrumViews calls back through the listener set in the constructor, and refresh copies
 * caption, scale label and scroll position into the widgets, with syncing_ keeping those changes
 * from returning as operator acts. A resize lays the parts out again and redraws.
 */
#include "spectra/spectrum_view.h"

#include "core/context.h"
#include "core/tiling.h"
#include "spectra/spectra_texts.h"
#include "spectra/spectrum_csv.h"
#include "spectra/spectrum_views.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace rad {

namespace {

// The palette constants are 0xRRGGBB with no alpha byte; OR-ing in 0xFF000000 makes the colour
// opaque.
QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

}  // namespace

// `graf_sp`: the black drawing area with the bars, grid, cursor and ROI lines.
class SpectrumView::Area final : public QWidget {
public:
    Area(SpectrumViews& views, int route, QWidget* parent)
        : QWidget(parent), views_(views), route_(route) {
        setObjectName(QStringLiteral("graf_sp"));
        // StrongFocus lets a click or Tab give the area the keyboard, which the L, P, G and Delete
        // keys need.
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent fills the whole rect first, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, mouseMoveEvent arrives only while a button is held.
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width();
        const int h = height();
        p.fillRect(rect(), colourOf(spectrum_colour::kBackground));
        const SpectrumViewDisplay& v = views_.view(route_);
        if (v.drawn) {
            const SpectrumPicture& pic = v.picture;
            // Width divided by 256, truncated; e.g. an area 600 px wide gives 2 px bars placed
            // every 2.34 px, so some columns stay black.
            const int barWidth = std::max(1, w / kSpectrumChannels);
            for (int i = 1; i <= kSpectrumChannels; ++i) {
                const SpectrumBar& bar = pic.bars[size_t(i)];
                if (bar.height <= 0) continue;
                // A bar of height H has its top at scale value bottom − H; e.g. bottom 120, H 30,
                // h 300 gives a top at 90/120 × 300 = 225, filled down to 300.
                const int top =
                    int(std::floor(scaleToPixel(pic.bottom - bar.height, pic.bottom, h)));
                p.fillRect(QRect(int(channelToPixel(i, w)), top, barWidth, h - top),
                           colourOf(bar.colour));
            }
            p.setPen(colourOf(spectrum_colour::kGrid));
            for (double y : pic.gridLines) {
                // The grid line at the bottom value maps to h, one row below the area, so it is
                // pulled up to the last row.
                const int py = std::min(h - 1, int(scaleToPixel(y, pic.bottom, h)));
                p.drawLine(0, py, w - 1, py);
            }
        }
        // ROI and cursor lines are drawn even before the first DrawSpectrum, over the empty black
        // area.
        const auto vertical = [&](int channel, std::uint32_t colour) {
            const int x = int(channelToPixel(channel, w));
            p.setPen(colourOf(colour));
            p.drawLine(x, 0, x, h - 1);
        };
        if (v.leftRoiLine) vertical(*v.leftRoiLine, spectrum_colour::kRoiLine);
        if (v.rightRoiLine) vertical(*v.rightRoiLine, spectrum_colour::kRoiLine);
        // Channel 0 (no cursor) gives a negative x, e.g. −2 at 512 px, so the line falls left of
        // the area.
        vertical(v.cursorLine, spectrum_colour::kCursor);
    }

    void mousePressEvent(QMouseEvent* e) override {
        // Focus is taken for any button so that later keys reach this area.
        setFocus(Qt::MouseFocusReason);
        if (e->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(e);
            return;
        }
        // pixelToChannel may give a channel outside 1..256; SpectrumViews brings it into range.
        views_.mousePressed(route_, pixelToChannel(e->position().x(), width()));
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton)
            views_.mouseDragged(route_, pixelToChannel(e->position().x(), width()));
    }

    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_L:
                views_.keyPressed(route_, SpectrumKey::L);
                break;
            case Qt::Key_P:
                views_.keyPressed(route_, SpectrumKey::P);
                break;
            case Qt::Key_G:
                views_.keyPressed(route_, SpectrumKey::G);
                break;
            case Qt::Key_Delete:
                views_.keyPressed(route_, SpectrumKey::Delete);
                break;
            // Other keys go to QWidget, which passes them on to the parent.
            default:
                QWidget::keyPressEvent(e);
        }
    }

private:
    SpectrumViews& views_;
    int route_;
};

SpectrumView::SpectrumView(Context& ctx, SpectrumViews& views, int route, QWidget* parent)
    : QWidget(parent), ctx_(ctx), views_(views), route_(route) {
    // Any route other than 2 is named mca01.
    setObjectName(route == 2 ? QStringLiteral("mca02") : QStringLiteral("mca01"));
    setProperty("Tag", QString::number(route));
    // The widget outlives a close, so its parts and the listener registered below stay in place
    // for the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    area_ = new Area(views, route, this);
    scaleLabel_ = new QLabel(area_);
    scaleLabel_->setObjectName(QStringLiteral("log_LIN"));
    scaleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cyan matches spectrum_colour::kRoiLine; the transparent background leaves the bars
    // behind the label visible.
    scaleLabel_->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));
    for (int k = 0; k < 6; ++k) {
        labels_[k] = new QLabel(channelLabelText(k), this);
        labels_[k]->setObjectName(QStringLiteral("Label_x%1").arg(k));
        labels_[k]->setStyleSheet(QStringLiteral("color: black;"));
    }
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("HScroll1"));
    // Value 0 stands for no cursor and 1..256 for the channels, as in SpectrumCursor.
    scroll_->setRange(0, kSpectrumChannels);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(10);

    // The arrows step by 1, by 10 with Ctrl, and wrap past 256; the logic
    // decides, and the slider is put where the cursor went.
    connect(scroll_, &QScrollBar::actionTriggered, this, [this](int action) {
        // syncing_ is set while this code moves the slider itself, so those moves are not
        // forwarded as operator acts.
        if (syncing_) return;
        // Only arrow steps are handled here; page steps and dragging reach the logic through
        // valueChanged.
        if (action != QAbstractSlider::SliderSingleStepAdd &&
            action != QAbstractSlider::SliderSingleStepSub)
            return;
        // The action signal carries no modifiers, so Ctrl is read from the application's current
        // state.
        const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
        syncing_ = true;
        views_.scrollArrow(route_, action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1, ctrl);
        scroll_->setSliderPosition(views_.view(route_).scrollPosition);
        syncing_ = false;
    });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncing_) return;
        views_.scrollChanged(route_, value);
    });

    auto* copy = new QAction(spectra_text::kCopyPicture(), this);
    copy->setObjectName(QStringLiteral("copyPicture"));
    connect(copy, &QAction::triggered, this, &SpectrumView::copyPicture);
    auto* exportAction = new QAction(spectra_text::kExport(), this);
    exportAction->setObjectName(QStringLiteral("exportCsv"));
    connect(exportAction, &QAction::triggered, this, &SpectrumView::exportCsv);
    addAction(copy);
    addAction(exportAction);
    // ActionsContextMenu turns the two actions above into the right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // The listener captures this; the destructor clears it so SpectrumViews never calls a
    // destroyed view.
    views_.setListener(route_, [this] { refresh(); });
    // Lower than this, the bars would reach the scale label and the channel
    // labels would crowd the area.
    scaleLabel_->setText(QCoreApplication::translate("Spectra", "LIN  0"));
    // The sample text gives sizeHint a real label height; logicalDpiY / 1440 converts twips to
    // pixels, e.g. 1/15 at 96 dpi.
    setMinimumSize(spectrumMinimumSize(logicalDpiY() / 1440.0, scaleLabel_->sizeHint().height()));
    // Starts at 640 × 360, grown to the minimum size in whichever dimension that is larger.
    resize(QSize(640, 360).expandedTo(minimumSize()));
    placeParts();
    // Before any DrawSpectrum this shows the caption set by SpectrumViews' constructor and an
    // empty scale label.
    refresh();
}

SpectrumView::~SpectrumView() { views_.setListener(route_, {}); }

QWidget* SpectrumView::area() const { return area_; }

QMdiSubWindow* SpectrumView::addTo(QMdiArea* mdi) {
    QMdiSubWindow* sub = mdi->addSubWindow(this);
    sub->setObjectName(objectName() + QStringLiteral("_frame"));
    // Closing hides the view; it keeps its place and state for the next spectrum.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // Tiled one above the other, the two views share one band side by side,
    // so that each keeps a readable height beside the route tables.
    sub->setProperty(kTileGroupProperty, kSpectrumTileGroup);
    return sub;
}

void SpectrumView::refresh() {
    const SpectrumViewDisplay& v = views_.view(route_);
    setWindowTitle(v.caption);
    // Until the first DrawSpectrum the picture holds only defaults, so no label is shown;
    // adjustSize fits the label to its new text.
    scaleLabel_->setText(v.drawn ? v.picture.scaleLabel : QString());
    scaleLabel_->adjustSize();
    // The slider is written only when it differs, and under syncing_, so refresh does not call
    // scrollChanged and notify again.
    if (scroll_->value() != v.scrollPosition) {
        syncing_ = true;
        scroll_->setValue(v.scrollPosition);
        syncing_ = false;
    }
    area_->update();
}

void SpectrumView::placeParts() {
    // 1440 twips make an inch, so pixels per twip is the dpi divided by 1440.
    const double pixelsPerTwip = logicalDpiX() / 1440.0;
    const SpectrumLayout l = spectrumLayout(size(), pixelsPerTwip);
    area_->setGeometry(l.area);
    for (int k = 0; k < 6; ++k) labels_[k]->setGeometry(l.labels[size_t(k)]);
    scroll_->setGeometry(l.scrollBar);
    // The scale label is a child of the area, so its position is taken relative to the area's top
    // left corner.
    scaleLabel_->move(l.scaleLabel - l.area.topLeft());
}

void SpectrumView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    // A minimised frame skips layout and redraw; the resize that comes with restoring does both.
    if (sub && sub->isMinimized()) return;
    placeParts();
    // DrawSpectrum rebuilds the picture from the current counts, so a resize also picks up the
    // present scale switch and ROI slots.
    views_.DrawSpectrum(route_);
}

// grab renders the whole view, channel labels and scroll bar included, not only the drawing area.
QImage SpectrumView::picture() { return grab().toImage(); }

void SpectrumView::copyPicture() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture());
}

// ExportSpectrumCsv shows failures itself, so its result is not needed here.
void SpectrumView::exportCsv() { ExportSpectrumCsv(ctx_, views_, route_); }

}  // namespace rad
