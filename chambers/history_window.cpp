/*
 * Shows one efficiency or background record of a chamber as a read-only list of all its lines
 * beside a bar chart of kHistoryChartRows bars. The constructor loads the record into chart_,
 * writes its path and count into ctx.state, builds the list, the hidden scroll bar and the chart,
 * and wires the list's current line to lineSelected. Whenever chart_.select() accepts a line,
 * showRows() refills the bars, labels and value axis from chart_.rows(). Any key closes the
 * window, and the first show moves it to the top of the screen.
 */
#include "chambers/history_window.h"

#include "core/context.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QValueAxis>

#include <algorithm>

namespace rad {

namespace {

// Any kind other than Efficiency loads a background record.
HistoryKind historyKind(HistoryWindow::Kind kind) {
    return kind == HistoryWindow::Kind::Efficiency ? HistoryKind::Efficiency
                                                   : HistoryKind::Background;
}

QFont listFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace

HistoryWindow::HistoryWindow(Context& ctx, Kind kind, const QString& path, const QString& caption,
                             QWidget* parent)
    : QWidget(parent), chart_(LoadHistory(historyKind(kind), path), ctx.decimalSeparator) {
    setObjectName(kind == Kind::Efficiency ? QStringLiteral("graf_u") : QStringLiteral("graf_p"));
    setWindowTitle(caption);
    ctx.state.HistoryFileName = path;
    ctx.state.HistoryCount = chart_.count();

    lines_ = new QStringListModel(chart_.lines(), this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setFont(listFont());
    // Every line has the same height, so a record of 32767 entries needs no
    // measuring of its lines.
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setModel(lines_);
    list_->installEventFilter(this);
    const QFontMetrics metrics(list_->font());
    // The width fits the sample line plus the vertical scroll bar and both frame edges.
    list_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00 --> 0.0000 ")) +
                         list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth());

    posun_ = new QScrollBar(Qt::Horizontal, this);
    posun_->setObjectName(QStringLiteral("posun"));
    // With 25 entries and 20 rows the range is 0..5; with fewer entries than rows it is clamped to
    // 0..0. The bar stays hidden and only mirrors chart_.posun().
    posun_->setRange(0, std::max(0, chart_.count() - kHistoryChartRows));
    posun_->hide();

    // This must come after posun_ exists, because showRows() at the end of buildChart() sets
    // posun_'s value.
    buildChart();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(chartView_, 1);
    layout->addWidget(list_);
    resize(760, 440);

    // This is connected after setModel(), because setModel() gives the list a new selection model.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) lineSelected(current.row());
            });
    // The entries read before a problem are already in the list when the message appears.
    if (!chart_.history().problem.isEmpty()) {
        ctx.op.message(
            {.text = chart_.history().problem, .title = ctx.variant.title, .icon = Icon::Critical});
    }
    // Setting the current index fires currentChanged, and so lineSelected and showRows, for the
    // initial line.
    if (const std::optional<int> line = chart_.initialLine()) {
        list_->setCurrentIndex(lines_->index(*line));
    }
}

void HistoryWindow::buildChart() {
    bars_ = new QBarSet(QString());
    // kHistoryChartRows zero bars are created here, so showRows() can replace them by index.
    bars_->append(QList<qreal>(kHistoryChartRows, 0.0));
    auto* series = new QBarSeries();
    series->append(bars_);

    auto* chart = new QChart();
    chart->addSeries(series);
    chart->legend()->hide();
    labels_ = new QBarCategoryAxis();
    labels_->setLabelsAngle(-90);
    chart->addAxis(labels_, Qt::AlignBottom);
    series->attachAxis(labels_);
    values_ = new QValueAxis();
    chart->addAxis(values_, Qt::AlignLeft);
    series->attachAxis(values_);

    chartView_ = new QChartView(chart, this);
    chartView_->setObjectName(QStringLiteral("GRAF"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setFocusPolicy(Qt::NoFocus);
    // Room for the value axis' labels and the dates standing under the bars:
    // a frame in the main window's area is made no smaller, where the chart
    // used to collapse to elided labels ("...").
    chartView_->setMinimumSize(440, 320);
    showRows();
}

void HistoryWindow::showRows() {
    const ChartRows& rows = chart_.rows();
    qreal top = 0;
    for (int i = 0; i < kHistoryChartRows; ++i) {
        bars_->replace(i, rows[size_t(i)].value);
        top = std::max(top, qreal(rows[size_t(i)].value));
    }
    labels_->setCategories(distinctLabels(rows));
    // A chart whose values are all 0 or below still gets the range 0..1 rather than an empty
    // range.
    values_->setRange(0, top > 0 ? top : 1);
    values_->applyNiceNumbers();
    posun_->setValue(chart_.posun());
}

void HistoryWindow::lineSelected(int line) {
    if (chart_.select(line)) showRows();
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every key in the list is consumed, arrows included, so the list never moves by keyboard.
    // Returning true keeps the key from the list.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        closeWindow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    closeWindow();
}

void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ limits the move to the first show, so a later show keeps the position the user
    // chose.
    if (!placed_) {
        placed_ = true;
        placeAtTop();
    }
}

void HistoryWindow::placeAtTop() {
    // Inside the main window's MDI area the frame to move is the sub-window.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : this;
    QScreen* screen = frame->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // A top-level frame is measured with its window decoration. For example, an area 1920 wide and
    // a frame 760 wide give left = 580. A frame wider than the area gives 0.
    const int width = frame->isWindow() ? frame->frameGeometry().width() : frame->width();
    const int left = std::max(0, (area.width() - width) / 2);
    if (frame->isWindow()) {
        frame->move(area.left() + left, area.top());
    } else {
        // Inside an MDI area, move() takes coordinates relative to the parent.
        frame->move(left, 0);
    }
}

void HistoryWindow::closeWindow() {
    // Closing the sub-window removes the whole MDI frame, not just this widget.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

}  // namespace rad
