/*
 * Shows one chamber's control chart. reload fetches the ChamberChart through LoadControlChart and
 * keeps a stamp of its inputs; draw then rebuilds the QChart, the list and the notes from it and
 * refills the baseline boxes. refresh, run through RefreshWhenActivated, reloads only when
 * ControlInputsStamp differs from the kept stamp. A kind chosen in the combo box goes through
 * setKind to reload. Freezing or dropping a baseline passes through FreezeBaseline or
 * DropBaseline, then reloads and emits baselineChanged. Every draw replaces the series pointers
 * along with the chart.
 */
#include "chambers/control_chart_window.h"

#include "core/context.h"
#include "core/operator.h"
#include "core/refresh_when_activated_ui.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <utility>

namespace rad {

namespace {

// The colours of the list's lines and the chart's marks and limits.
const QColor kActionColour(Qt::red);
const QColor kWarningColour(230, 150, 0);
const QColor kWarningText(200, 110, 0);  // darker, to be read as text

// Background gets the impulses-per-second caption and any other kind the efficiency one; the same
// text serves the combo box items and the chart title.
QString kindCaption(control::Kind kind) {
    return kind == control::Kind::Background
               ? QCoreApplication::translate("Chambers", "pozadie [Imp/s]")
               : QCoreApplication::translate("Chambers", "účinnosť [1/Bq.s]");
}

}  // namespace

ControlChartWindow::ControlChartWindow(Context& ctx, const QString& name, QWidget* parent)
    : QWidget(parent), ctx_(ctx), name_(name) {
    setObjectName(QStringLiteral("regdiag"));
    // Closing deletes the widget.
    setAttribute(Qt::WA_DeleteOnClose);
    // The registry name carries its blanks to ten characters; a title does not.
    setWindowTitle(QCoreApplication::translate("Chambers", "Regulačný diagram : ") +
                   control::trimmedName(name));

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("Kind"));
    // Only the kinds ControlKinds gives for this context are listed, each with its enum value as
    // item data; with a single kind the box is disabled.
    for (control::Kind k : ControlKinds(ctx_)) kindBox_->addItem(kindCaption(k), int(k));
    kindBox_->setEnabled(kindBox_->count() > 1);
    // The items are added before this connection, so filling the box calls no setKind.
    connect(kindBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setKind(control::Kind(kindBox_->itemData(index).toInt())); });

    chartView_ = new QChartView(this);
    chartView_->setObjectName(QStringLiteral("GRAF"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(560, 360);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    list_->setFont(mono);
    list_->setMinimumWidth(380);

    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("Notes"));
    notes_->setWordWrap(true);

    first_ = new QSpinBox(this);
    first_->setObjectName(QStringLiteral("First"));
    last_ = new QSpinBox(this);
    last_->setObjectName(QStringLiteral("Last"));
    // Entry numbers start at 1; 32767 is the largest 16-bit signed value.
    for (QSpinBox* box : {first_, last_}) box->setRange(1, 32767);
    freeze_ = new QPushButton(QCoreApplication::translate("Chambers", "Zmraziť základ"), this);
    freeze_->setObjectName(QStringLiteral("Freeze"));
    drop_ = new QPushButton(QCoreApplication::translate("Chambers", "Zrušiť základ"), this);
    drop_->setObjectName(QStringLiteral("Drop"));
    auto* close = new QPushButton(QCoreApplication::translate("Chambers", "&Zavrieť"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(freeze_, &QPushButton::clicked, this, &ControlChartWindow::freezeBaseline);
    connect(drop_, &QPushButton::clicked, this, &ControlChartWindow::dropBaseline);
    connect(close, &QPushButton::clicked, this, &ControlChartWindow::closeWindow);

    auto* top = new QHBoxLayout;
    top->addWidget(kindBox_);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(chartView_, 3);
    middle->addWidget(list_, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QCoreApplication::translate("Chambers", "Základ: prvý záznam"), this));
    bottom->addWidget(first_);
    bottom->addWidget(new QLabel(QCoreApplication::translate("Chambers", "posledný záznam"), this));
    bottom->addWidget(last_);
    bottom->addWidget(freeze_);
    bottom->addWidget(drop_);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(notes_);
    layout->addLayout(bottom);

    // The first drawing happens here; afterwards refresh runs on each activation or show.
    reload();
    new RefreshWhenActivated(this, [this] { refresh(); });
}

void ControlChartWindow::closeWindow() {
    // In the main window's area the frame goes too, or an empty titled frame stays.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

void ControlChartWindow::setKind(control::Kind kind) {
    // The early return also ends the round trip: setCurrentIndex below emits currentIndexChanged,
    // which calls setKind again with the kind already stored.
    if (kind == kind_) return;
    kind_ = kind;
    const int index = kindBox_->findData(int(kind));
    // Called from outside, this moves the box to match; called from the box, it already shows that
    // index.
    if (index >= 0 && kindBox_->currentIndex() != index) kindBox_->setCurrentIndex(index);
    reload();
}

void ControlChartWindow::refresh() {
    // The stamps are compared as text, so any difference reloads, not only a newer one.
    if (ControlInputsStamp(ctx_, name_) != stamp_) reload();
}

void ControlChartWindow::reload() {
    stamp_ = ControlInputsStamp(ctx_, name_);
    chart_ = LoadControlChart(ctx_, name_, kind_);
    // A record problem is shown as a message on every reload, and whatever was loaded is still
    // drawn.
    if (!chart_.recordProblem.isEmpty())
        ctx_.op.message({chart_.recordProblem, ctx_.variant.title, Icon::Exclamation});
    draw();
}

int ControlChartWindow::limitLines() const {
    int n = 0;
    if (!chartView_->chart()) return 0;
    // Only the five limit lines made in draw carry names starting with "limit".
    for (QAbstractSeries* s : chartView_->chart()->series()) {
        if (s->objectName().startsWith(QLatin1String("limit"))) ++n;
    }
    return n;
}

void ControlChartWindow::draw() {
    const control::Chart& c = chart_.chart;
    // A fresh chart on every draw, so the previous series leave with the old chart.
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(kindCaption(kind_));

    points_ = new QLineSeries;
    points_->setObjectName(QStringLiteral("points"));
    points_->setPointsVisible(true);
    actionMarks_ = new QScatterSeries;
    actionMarks_->setObjectName(QStringLiteral("actionMarks"));
    warningMarks_ = new QScatterSeries;
    warningMarks_->setObjectName(QStringLiteral("warningMarks"));
    // A point beyond the action limits goes only into the red series and the other flagged points
    // into the orange one, so no point is marked twice.
    for (auto [marks, colour] :
         {std::pair{actionMarks_, kActionColour}, std::pair{warningMarks_, kWarningColour}}) {
        marks->setColor(colour);
        marks->setBorderColor(colour);
        marks->setMarkerSize(11);
    }
    double low = 0, high = 0;
    bool any = false;
    // Tracks the lowest and highest values drawn, points and limit lines alike, starting from the
    // first value rather than from 0.
    const auto extend = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    for (const control::Point& p : c.points) {
        points_->append(p.entry, p.value);
        if (p.beyondAction)
            actionMarks_->append(p.entry, p.value);
        else if (p.beyondWarning || p.flagged())
            warningMarks_->append(p.entry, p.value);
        extend(p.value);
    }
    chart->addSeries(points_);
    chart->addSeries(warningMarks_);
    chart->addSeries(actionMarks_);

    // At least 1, so with no points the x range and the limit lines still span entry 1.
    const int lastEntry = std::max<int>(1, int(c.points.size()));
    if (c.limits) {
        const control::Limits& l = *c.limits;
        const struct {
            double y;
            const char* name;
            Qt::PenStyle style;
            QColor colour;
        } lines[] = {
            {l.centre, "limitCentre", Qt::SolidLine, Qt::darkGreen},
            {l.upperWarning, "limitUpperWarning", Qt::DashLine, kWarningColour},
            {l.lowerWarning, "limitLowerWarning", Qt::DashLine, kWarningColour},
            {l.upperAction, "limitUpperAction", Qt::SolidLine, kActionColour},
            {l.lowerAction, "limitLowerAction", Qt::SolidLine, kActionColour},
        };
        for (const auto& line : lines) {
            auto* s = new QLineSeries;
            s->setObjectName(QLatin1String(line.name));
            // Each limit is a horizontal segment from entry 1 to the last entry.
            s->append(1, line.y);
            s->append(lastEntry, line.y);
            QPen pen(line.colour);
            pen.setStyle(line.style);
            s->setPen(pen);
            chart->addSeries(s);
            extend(line.y);
        }
    }
    chart->createDefaultAxes();
    const QList<QAbstractAxis*> xs = chart->axes(Qt::Horizontal);
    if (!xs.isEmpty()) {
        // Line and scatter series of numbers get value axes from createDefaultAxes, which the
        // static casts rely on.
        auto* x = static_cast<QValueAxis*>(xs.first());
        // Half an entry of room on each side keeps the first and last marks off the frame.
        x->setRange(0.5, lastEntry + 0.5);
        // Ticks on whole entry numbers, about ten of them.
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(1);
        // Rounding up keeps the ticks to about ten: 25 entries give (25 + 9) / 10 = 3, with ticks
        // at 1, 4, 7 and so on, and up to 10 entries give 1.
        x->setTickInterval(std::max(1, (lastEntry + 9) / 10));
        x->setLabelFormat(QStringLiteral("%d"));
        x->setTitleText(QCoreApplication::translate("Chambers", "záznam"));
    }
    const QList<QAbstractAxis*> ys = chart->axes(Qt::Vertical);
    if (!ys.isEmpty() && any) {
        // The margin is 8% of the span. When all values are equal, such as a single point, it is
        // 10% of their size, or 1e-6 when they are 0, so the axis never has zero height.
        const double margin =
            high > low ? (high - low) * 0.08 : std::max(std::abs(high) * 0.1, 1e-6);
        static_cast<QValueAxis*>(ys.first())->setRange(low - margin, high + margin);
    }
    // setChart releases the previous chart without deleting it, so it is deleted here once the
    // view holds the new one.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;

    list_->clear();
    for (const control::Point& p : c.points) {
        // The same precedence as the chart marks: red beyond action, else the darker orange for
        // warnings and rule hits.
        auto* item = new QListWidgetItem(ControlPointLine(p, ctx_.decimalSeparator), list_);
        if (p.beyondAction)
            item->setForeground(kActionColour);
        else if (p.beyondWarning || p.flagged())
            item->setForeground(kWarningText);
    }
    QStringList notes = ControlChartNotes(c, ctx_.decimalSeparator);
    notes += chart_.baselineProblems;
    notes_->setText(notes.join(QLatin1Char('\n')));
    keepNotesBesideTheChart();

    const int count = std::max<int>(1, int(c.points.size()));
    // Without a baseline the boxes suggest entries 1 to 20, or to the last entry when there are
    // fewer: 7 entries give 1..7, and an empty record gives 1..1.
    first_->setValue(c.baseline ? c.baseline->first : 1);
    last_->setValue(c.baseline ? c.baseline->last : std::min(count, 20));
    drop_->setEnabled(c.baseline.has_value());
}

void ControlChartWindow::keepNotesBesideTheChart() {
    // The notes grow from one line to four with a baseline: the window grows
    // with them (its frame in the main window's area too) rather than let the
    // layout lay them over the chart, which keeps its minimum size.
    const int width = notes_->width() > 1 ? notes_->width() : notes_->sizeHint().width();
    notes_->setMinimumHeight(notes_->heightForWidth(width));
    layout()->activate();
    QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // expandedTo only grows the window, never shrinking it below the size the operator gave it.
    outer->resize(outer->size().expandedTo(outer->minimumSizeHint()));
}

void ControlChartWindow::freezeBaseline() {
    // When the freeze does not succeed, the chart and boxes stay as they are and no signal is
    // sent.
    if (!FreezeBaseline(ctx_, name_, kind_, {first_->value(), last_->value()})) return;
    reload();
    emit baselineChanged();
}

void ControlChartWindow::dropBaseline() {
    // As in freezeBaseline, a refused drop changes nothing and emits nothing.
    if (!DropBaseline(ctx_, name_, kind_)) return;
    reload();
    emit baselineChanged();
}

}  // namespace rad
