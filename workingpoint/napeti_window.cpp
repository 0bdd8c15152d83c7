/*
 * Builds the working-point window over the session's PlateauView and keeps it in step with that
 * view. The view's changed callback calls refresh, which copies the enabled commands, the grid,
 * the scroll bars, the label strips and both routes' charts into the widgets. Toolbar clicks,
 * scroll moves and grid keys travel back through run, onScroll and gridKey to the plateau commands
 * and the view. A refreshing_ flag keeps refresh's own scroll-bar settings from coming back as
 * user moves. Printing builds a separate chart for each chosen route in an off-screen scene and
 * renders it onto the printer's page through the replaceable preview function.
 */
#include "workingpoint/napeti_window.h"

#include "core/context.h"
#include "device/analyser.h"
#include "tables/route_choice_dialog.h"
#include "workingpoint/chart_page_layout.h"
#include "workingpoint/plateau_commands.h"
#include "workingpoint/plateau_evaluation.h"
#include "workingpoint/plateau_scan.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace rad {

// The grid `Grid1` over the session's PlateauView: row 0 of the view is the header.
class PlateauGridModel final : public QAbstractTableModel {
public:
    // The model keeps only a reference, so the PlateauView, owned by the session, must outlive it.
    explicit PlateauGridModel(PlateauView& view, QObject* parent)
        : QAbstractTableModel(parent), view_(view) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: child indexes have no rows.
        return parent.isValid() ? 0 : PlateauView::kRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // One column fewer than the view, because view column 0 becomes the vertical header.
        return parent.isValid() ? 0 : PlateauView::kColumns - 1;
    }
    // The view's column 0 (the step number) is the vertical header.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // Model coordinates are shifted by one each way, past the header row and the step column:
        // model (0,0) is view cell (1,1).
        const int row = index.row() + 1, column = index.column() + 1;
        // Display and edit both show the view's text, so an editor opens on the cell's current
        // string.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return view_.cell(row, column);
        if (role == Qt::BackgroundRole) {
            const Rgb c = view_.background(row, column);
            return QColor(c.r, c.g, c.b);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Column captions come from view row 0; row captions from column 0 of the matching data
        // row.
        if (orientation == Qt::Horizontal) return view_.cell(0, section + 1);
        return view_.cell(section + 1, 0);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Every cell, header excepted, can be edited.
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // The editor's value always reaches the view as a string; only this one cell is reported
        // as changed.
        view_.setCell(index.row() + 1, index.column() + 1, value.toString());
        emit dataChanged(index, index);
        return true;
    }
    void reload() {
        // A reset with nothing in between: the data live in the view, so this only makes attached
        // views read every cell and header again.
        beginResetModel();
        endResetModel();
    }

private:
    PlateauView& view_;
};

namespace {

// `Text1`: the yellow single-line editor over a cell, its text selected.
class YellowEditorDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The stylesheet is put on whatever editor widget the base delegate makes for the value's
        // type.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setStyleSheet(QStringLiteral("background: yellow;"));
        return editor;
    }
};

// One toolbar button: its command, its caption and tooltip marked for translation, and its object
// name.
struct ToolbarEntry {
    PlateauCommand command;
    const char* caption;
    const char* key;
    const char* tip;
};

// The buttons in toolbar order; build stores each action at the index of its command, and refresh
// reads actions_ entries 1 through 9.
const ToolbarEntry kToolbar[] = {
    {PlateauCommand::Start, QT_TRANSLATE_NOOP("WorkingPoint", "Štart"), "start",
     QT_TRANSLATE_NOOP("WorkingPoint", "štart merania plata")},
    {PlateauCommand::Stop, QT_TRANSLATE_NOOP("WorkingPoint", "Stop"), "stop",
     QT_TRANSLATE_NOOP("WorkingPoint", "stop merania plata")},
    {PlateauCommand::New, QT_TRANSLATE_NOOP("WorkingPoint", "Nový"), "novy",
     QT_TRANSLATE_NOOP("WorkingPoint", "nulovanie grafu")},
    {PlateauCommand::Save, QT_TRANSLATE_NOOP("WorkingPoint", "Ulož"), "uloz",
     QT_TRANSLATE_NOOP("WorkingPoint", "uloženie dát do súboru")},
    {PlateauCommand::Load, QT_TRANSLATE_NOOP("WorkingPoint", "Načítaj"), "nacti",
     QT_TRANSLATE_NOOP("WorkingPoint", "načítanie dát zo súboru")},
    {PlateauCommand::Print, QT_TRANSLATE_NOOP("WorkingPoint", "Tlač"), "tisk",
     QT_TRANSLATE_NOOP("WorkingPoint", "tľač graffu")},
    {PlateauCommand::Analyse, QT_TRANSLATE_NOOP("WorkingPoint", "Analýza"), "ana",
     QT_TRANSLATE_NOOP("WorkingPoint", "analýza nameraných dát")},
    {PlateauCommand::Offer, QT_TRANSLATE_NOOP("WorkingPoint", "Nastav"), "nap",
     QT_TRANSLATE_NOOP("WorkingPoint", "nastavenie  VN ")},
    {PlateauCommand::Close, QT_TRANSLATE_NOOP("WorkingPoint", "Zavrieť"), "mini",
     QT_TRANSLATE_NOOP("WorkingPoint", "zatvirenie okna")},
};

// Every tenth step gets an x-axis label: steps 1, 11, ..., 91 over 100 steps.
constexpr int kLabelEvery = 10;

}  // namespace

NapetiWindow::NapetiWindow(Context& ctx, PlateauTable& table, WorkingPointHooks hooks,
                           QWidget* parent)
    : QWidget(parent), ctx_(ctx), session_(ctx, table) {
    // The caller's hooks are moved in first, and only then is a missing route choice filled with
    // the default dialog parented to this window.
    session_.hooks = std::move(hooks);
    if (!session_.hooks.chooseRoutes)
        session_.hooks.chooseRoutes = [this] { showRouteChoiceDialog(ctx_, this); };
    // Any change the view announces redraws the whole window.
    session_.view.changed = [this] { refresh(); };
    // Closing only hides the window, so the owner keeps it and its session for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The default preview is a modal dialog that calls paint on each repaint request; paint is
    // captured by reference, which holds because exec blocks until the dialog ends.
    preview = [](QPrinter& p, const std::function<void(QPrinter&)>& paint) {
        QPrintPreviewDialog dialog(&p);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* target) { paint(*target); });
        dialog.exec();
    };
    // build must come first: refresh dereferences the actions, model, scroll bars and charts that
    // it creates.
    build();
    refresh();
}

NapetiWindow::~NapetiWindow() {
    // A run cannot outlive its window: ask it to end.
    if (session_.view.running()) StopPlateau(session_);
}

void NapetiWindow::build() {
    setWindowTitle(PlateauView::caption());
    auto* layout = new QVBoxLayout(this);
    toolBar_ = new QToolBar(this);
    for (const ToolbarEntry& e : kToolbar) {
        // QT_TRANSLATE_NOOP only marked the strings; they are translated here, in the same
        // context.
        QAction* a = toolBar_->addAction(QCoreApplication::translate("WorkingPoint", e.caption));
        a->setObjectName(QString::fromLatin1(e.key));
        QString tip = QCoreApplication::translate("WorkingPoint", e.tip);
        // The window's one key of its own is learnt where its command is.
        if (e.command == PlateauCommand::Close)
            tip += QStringLiteral(" (%1)").arg(QKeySequence(QString::fromLatin1(kCloseShortcut))
                                                   .toString(QKeySequence::NativeText));
        a->setToolTip(tip);
        const PlateauCommand command = e.command;
        // The command is copied into the lambda so each button runs its own; run still checks that
        // it is enabled.
        connect(a, &QAction::triggered, this, [this, command] { run(command); });
        actions_[std::size_t(e.command)] = a;
    }
    lin_ = new QRadioButton(QCoreApplication::translate("WorkingPoint", "- Lin"), this);
    log_ = new QRadioButton(QCoreApplication::translate("WorkingPoint", "- Log"), this);
    lin_->setChecked(true);
    toolBar_->addSeparator();
    toolBar_->addWidget(lin_);
    toolBar_->addWidget(log_);
    // Only the Log button is connected: the two radio buttons share a parent and exclude each
    // other, so each switch toggles Log on or off and calls setLogarithmic either way.
    connect(log_, &QRadioButton::toggled, this, [this](bool on) { setLogarithmic(on); });
    layout->addWidget(toolBar_);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // Routes 1 and 2 index the arrays directly, so slot 0 of charts_, strips_, scrolls_ and
    // stripLabels_ stays null.
    for (int route : {1, 2}) {
        auto* view = new QChartView(makeChart(), this);
        view->setObjectName(QStringLiteral("Graph1(%1)").arg(route));
        view->setRenderHint(QPainter::Antialiasing);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, route, view](const QPoint& at) {
                    QMenu menu;
                    menu.addAction(QCoreApplication::translate("WorkingPoint", "Kopírovať graf"),
                                   this, [this, route] { copyChart(route); });
                    menu.exec(view->mapToGlobal(at));
                });
        charts_[std::size_t(route)] = view;

        auto* strip = new QWidget(this);
        // Unlike the other widgets, the strips are named from 0, that is, by route minus one.
        strip->setObjectName(QStringLiteral("Picture2(%1)").arg(route - 1));
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(strip);
            // Left, middle and right labels with equal stretch, filled from the view's strip by
            // refresh.
            label->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignCenter : Qt::AlignRight);
            stripLayout->addWidget(label, 1);
            stripLabels_[std::size_t(route)][std::size_t(i)] = label;
        }
        strips_[std::size_t(route)] = strip;

        auto* scroll = new QScrollBar(Qt::Horizontal, this);
        scroll->setObjectName(QStringLiteral("HScroll%1").arg(route));
        connect(scroll, &QScrollBar::valueChanged, this,
                [this, route](int p) { onScroll(route, p); });
        scrolls_[std::size_t(route)] = scroll;

        left->addWidget(view, 1);
        left->addWidget(strip);
        left->addWidget(scroll);
    }
    // The charts column takes three parts of the width and the grid two.
    body->addLayout(left, 3);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    model_ = new PlateauGridModel(session_.view, this);
    grid_->setModel(model_);
    grid_->setItemDelegate(new YellowEditorDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Widths are kept in twips and turned into pixels at the screen's dpi, 96 when none is
    // reported; integer division rounds each width down.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    grid_->verticalHeader()->setFixedWidth(PlateauView::columnWidthTwips(0) * dpi / kTwipsPerInch);
    for (int c = 1; c < PlateauView::kColumns; ++c)
        grid_->setColumnWidth(c - 1, PlateauView::columnWidthTwips(c) * dpi / kTwipsPerInch);
    grid_->installEventFilter(this);
    body->addWidget(grid_, 2);
    layout->addLayout(body, 1);

    // The shortcut works while the focus is anywhere in this window; inside the grid Ctrl+X is not
    // claimed by the event filter, so it still reaches this shortcut.
    auto* closeKey = new QShortcut(QKeySequence(QString::fromLatin1(kCloseShortcut)), this);
    closeKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(closeKey, &QShortcut::activated, this, [this] {
        // While a run is going, the key does nothing.
        if (!session_.view.running()) close();
    });
}

void NapetiWindow::refresh() {
    // A refresh that arrives while one is already running is dropped.
    if (refreshing_) return;
    refreshing_ = true;
    const PlateauView& v = session_.view;
    setWindowTitle(v.windowCaption);
    // Each toolbar action follows the view's enabled state for its command.
    for (int c = 1; c <= 9; ++c) actions_[std::size_t(c)]->setEnabled(v.enabled(PlateauCommand(c)));
    model_->reload();
    grid_->setVisible(v.gridVisible);
    for (int route : {1, 2}) {
        const PlateauScrollBar& bar = v.scrollBar(route);
        QScrollBar* s = scrolls_[std::size_t(route)];
        // Blocking the bar's signals keeps the range and value set here from reaching onScroll.
        const QSignalBlocker block(s);
        // A maximum below the minimum is raised to the minimum, which leaves a one-value range
        // rather than an inverted one.
        s->setRange(bar.minimum, std::max(bar.minimum, bar.maximum));
        s->setValue(bar.position);
        s->setEnabled(bar.enabled);
        const PlateauLabelStrip& strip = v.strip(route);
        strips_[std::size_t(route)]->setVisible(strip.visible);
        stripLabels_[std::size_t(route)][0]->setText(strip.left);
        stripLabels_[std::size_t(route)][1]->setText(strip.middle);
        stripLabels_[std::size_t(route)][2]->setText(strip.right);
        refreshChart(route);
    }
    refreshing_ = false;
}

void NapetiWindow::refreshChart(int route) {
    fillChart(charts_[std::size_t(route)]->chart(), route);
}

// Series 1 to 3 of the PlateauChart go into the chart's series 0 to 2, in makeChart's order:
// counts, fitted line, marker. highest starts at 1, so with no positive value the linear axis
// spans 0 to 5 and the logarithmic one 1 to 2.
void NapetiWindow::fillChart(QChart* chart, int route) const {
    const PlateauChart& data = session_.view.chart(route);
    chart->setTitle(data.title);
    const QList<QAbstractSeries*> series = chart->series();
    const bool logarithmic = session_.view.logarithmic;
    float highest = 1;
    for (int s = 1; s <= 3; ++s) {
        QList<QPointF> points;
        for (int k = 1; k <= kPlateauSteps; ++k) {
            const std::optional<float>& value = data.series[std::size_t(s)][std::size_t(k)];
            // The fitted line is 0 outside the plateau; a logarithmic axis cannot show 0.
            if (!value || (s == 2 && *value == 0) || (logarithmic && *value <= 0)) continue;
            points.append(QPointF(k, *value));
            highest = std::max(highest, *value);
        }
        // Each series is replaced as a whole; a skipped step is simply absent, so the line joins
        // the neighbouring points across it.
        static_cast<QXYSeries*>(series[s - 1])->replace(points);
    }
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
        axis->setTitleText(data.valueAxisTitle);
        if (auto* lin = qobject_cast<QValueAxis*>(axis)) {
            // Counts are whole numbers, and so are the labels of their axis:
            // round steps from 0 to at least 5.
            lin->setRange(0, std::max(double(highest) * 1.05, 5.0));
            lin->applyNiceNumbers();
            lin->setLabelFormat(QStringLiteral("%.0f"));
        }
        // A logarithmic axis from 1 to twice the highest value: 500 gives 1 to 1000.
        if (auto* log = qobject_cast<QLogValueAxis*>(axis)) log->setRange(1, double(highest) * 2);
    }
    // The step axis is rebuilt on every fill: all old labels removed, then one label per tenth
    // step taken from the PlateauChart.
    auto* x = static_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    const QStringList old = x->categoriesLabels();
    for (const QString& label : old) x->remove(label);
    for (int k = 1; k <= kPlateauSteps; k += kLabelEvery) x->append(data.labels[std::size_t(k)], k);
}

// The series are added in the order counts, line, marker, which fillChart relies on. Series and
// axes are children of the chart, and the chart goes to its caller: a QChartView on screen, a
// scene when printing.
QChart* NapetiWindow::makeChart() {
    auto* chart = new QChart;
    chart->legend()->hide();
    auto* counts = new QLineSeries(chart);
    auto* line = new QLineSeries(chart);
    auto* marker = new QScatterSeries(chart);
    line->setColor(Qt::red);
    marker->setMarkerSize(10);
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{counts, line, marker})
        chart->addSeries(s);
    auto* x = new QCategoryAxis(chart);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(1, kPlateauSteps);
    // One tick per labelled step plus the end, 11 ticks for 100 steps.
    x->setTickCount(kPlateauSteps / kLabelEvery + 1);
    auto* y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

// Always builds a new vertical axis of the requested kind and attaches every series to it; its
// range is left to the next fillChart.
void NapetiWindow::setVerticalAxis(QChart* chart, bool logarithmic) {
    QAbstractAxis* old = chart->axes(Qt::Vertical).value(0);
    QAbstractAxis* axis = nullptr;
    if (logarithmic) {
        auto* log = new QLogValueAxis(chart);
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        axis = log;
    } else {
        axis = new QValueAxis(chart);
    }
    // removeAxis hands the axis back to the caller, which is why it is deleted right after.
    chart->removeAxis(old);
    delete old;
    chart->addAxis(axis, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) s->attachAxis(axis);
}

void NapetiWindow::setLogarithmic(bool on) {
    // The flag is set before the axes are swapped and refresh runs, so fillChart already drops
    // values of 0 or less for a logarithmic axis.
    session_.view.logarithmic = on;
    for (int route : {1, 2}) setVerticalAxis(charts_[std::size_t(route)]->chart(), on);
    refresh();
}

void NapetiWindow::run(PlateauCommand command) {
    // A command the view disables is ignored, whether it came from a click or from a caller.
    if (!session_.view.enabled(command)) return;
    switch (command) {
        case PlateauCommand::Start:
            // Without an analyser, Start does nothing.
            if (ctx_.analyser) StartPlateau(session_, *ctx_.analyser);
            break;
        case PlateauCommand::Stop:
            StopPlateau(session_);
            break;
        case PlateauCommand::New:
            // Any refresh that NewPlateau causes finds the grid hidden; the refresh after it shows
            // the grid again.
            session_.view.gridVisible = false;
            NewPlateau(session_);
            session_.view.gridVisible = true;
            refresh();
            break;
        case PlateauCommand::Save:
            SavePlateauCommand(session_);
            break;
        case PlateauCommand::Load:
            LoadPlateauCommand(session_);
            break;
        case PlateauCommand::Print:
            printCharts();
            break;
        case PlateauCommand::Analyse:
            AnalysePlateau(session_);
            break;
        case PlateauCommand::Offer:
            OfferWorkingPoint(session_);
            break;
        case PlateauCommand::Close:
            // A close hook, when given, replaces the window's own close.
            if (session_.hooks.closeWindow)
                session_.hooks.closeWindow();
            else
                close();
            break;
    }
}

void NapetiWindow::onScroll(int route, int position) {
    // Values set by refresh itself are ignored, so only the user's moves reach the view.
    if (refreshing_) return;
    MovePlateauScroll(session_.view, ctx_.state, route, position);
}

void NapetiWindow::printCharts() {
    ProgramState& s = ctx_.state;
    // Both selections are cleared before the route choice, so a route is printed only if the
    // choice sets it again.
    s.RouteSelected1 = 0;
    s.RouteSelected2 = 0;
    if (session_.hooks.chooseRoutes) session_.hooks.chooseRoutes();
    // The printer hook comes first; the window's own printer is made once and kept, so settings
    // changed in one preview stay for the next.
    QPrinter* p = printer ? printer() : nullptr;
    if (!p) {
        if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p = ownPrinter_.get();
    }
    for (int route : {1, 2}) {
        if (!(route == 1 ? s.RouteSelected1 : s.RouteSelected2)) continue;
        // Each selected route gets its own preview, one after the other, on the same printer.
        preview(*p, [this, route](QPrinter& target) { paintChart(route, target); });
    }
}

void NapetiWindow::paintChart(int route, QPrinter& target) {
    target.setPageOrientation(QPageLayout::Landscape);
    // The page size is read in points after the orientation is set, so width is the long side.
    const QRectF page = target.pageLayout().fullRectPoints();
    QPainter painter(&target);
    // The page's top left corner, whatever margin the printer keeps.
    const QPointF origin = -target.pageLayout().paintRectPixels(target.resolution()).topLeft();
    painter.translate(origin);
    // A point is 20 twips, so the page size in twips is its size in points times 20: a page 842 by
    // 595 points becomes 16840 by 11900 twips.
    paintChartPage(route, painter, int(page.width() * 20), int(page.height() * 20),
                   target.resolution());
}

void NapetiWindow::paintChartPage(int route, QPainter& painter, int pageWidthTwips,
                                  int pageHeightTwips, int dotsPerInch) {
    const ChartPageLayout layout =
        chartPageLayout(pageWidthTwips, pageHeightTwips, logicalDpiX() > 0 ? logicalDpiX() : 96);
    if (layout.box.width <= 0) return;
    const double pixelsPerTwip = dotsPerInch / double(kTwipsPerInch);
    const QRectF targetRect(layout.box.left * pixelsPerTwip, layout.box.top * pixelsPerTwip,
                            layout.box.width * pixelsPerTwip, layout.box.height * pixelsPerTwip);
    // A chart of its own, laid out at the box's proportions, fills the box;
    // the one on screen has the window's proportions and keeps its size.
    QGraphicsScene scene;
    QChart* chart = makeChart();
    // The printed chart follows the window's linear or logarithmic choice before it is filled.
    if (session_.view.logarithmic) setVerticalAxis(chart, true);
    fillChart(chart, route);
    // The scene takes ownership of the chart and deletes it when the scene goes out of scope at
    // the end of this function.
    scene.addItem(chart);
    chart->setGeometry(QRectF(0, 0, layout.chartWidth, layout.chartHeight));
    // Activating the layout now places the plot area at the new size before rendering, instead of
    // at a later event.
    if (chart->layout()) chart->layout()->activate();
    scene.setSceneRect(chart->geometry());
    // The whole scene is stretched onto the box in device pixels.
    scene.render(&painter, targetRect, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

void NapetiWindow::copyChart(int route) {
    // The picture is the on-screen chart view at its current size.
    QApplication::clipboard()->setImage(charts_[std::size_t(route)]->grab().toImage());
}

// Returns true when the grid consumes the key. The selection is reduced to its bounding block in
// view coordinates, so a scattered selection copies or clears the whole block around it; with
// nothing selected the bounds stay inverted, which is why copy and delete check for an empty
// selection first.
bool NapetiWindow::gridKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    int top = PlateauView::kRows, left = PlateauView::kColumns, bottom = 0, right = 0;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row() + 1);
        bottom = std::max(bottom, i.row() + 1);
        left = std::min(left, i.column() + 1);
        right = std::max(right, i.column() + 1);
    }
    const QModelIndex current = grid_->currentIndex();
    if (ctrl && key == Qt::Key_C) {
        if (!selected.isEmpty())
            ctx_.op.setClipboardText(session_.view.copyBlock(top, left, bottom, right));
        return true;
    }
    if (ctrl && key == Qt::Key_V) {
        if (current.isValid())
            session_.view.paste(current.row() + 1, current.column() + 1, ctx_.op.clipboardText());
        return true;
    }
    if (key == Qt::Key_Delete) {
        if (!selected.isEmpty()) session_.view.clearBlock(top, left, bottom, right);
        return true;
    }
    // Ctrl+X closes the window; Ctrl+Tab and Enter do nothing in the grid.
    if (ctrl && key == Qt::Key_X) return false;
    if (ctrl && key == Qt::Key_Tab) return true;
    return false;
}

bool NapetiWindow::eventFilter(QObject* watched, QEvent* event) {
    // The grid's copy, paste and delete win over the main window's shortcuts
    // while it has the focus: morvik's "Pracovné body" is Ctrl+V.
    if (watched == grid_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if ((ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_V)) ||
            key->key() == Qt::Key_Delete) {
            // Accepting ShortcutOverride makes Qt deliver these keys to the grid as a KeyPress
            // instead of firing a shortcut elsewhere; the KeyPress branch below then hands them to
            // gridKey.
            event->accept();
            return true;
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter opens the editor on the current cell; gridKey never sees these keys.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            grid_->currentIndex().isValid()) {
            grid_->edit(grid_->currentIndex());
            return true;
        }
        if (gridKey(key->key(), key->modifiers())) return true;
    }
    // Keys gridKey does not consume go on to the grid's normal handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace rad
