#include "tables/route_table_window.h"

#include "core/context.h"
#include "core/date_text.h"
#include "tables/frozen_column_view.h"
#include "tables/route_editing.h"
#include "tables/route_sub_window.h"
#include "tables/route_table.h"
#include "tables/route_table_keys.h"
#include "tables/route_table_model_view.h"
#include "tables/route_table_setup.h"
#include "tables/route_texts.h"
#include "tables/sample_choice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace rad {

namespace {

// Sizes are designed in twips, 1440 to the logical inch.
int twipsToPixels(int twips, int dotsPerInch) { return twips * dotsPerInch / 1440; }

bool isEnter(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& e) {
    return e.modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

RouteTableWindow::RouteTableWindow(Context& ctx, RouteTable& table, QWidget* parent)
    : QWidget(parent), ctx_(ctx), table_(table) {
    SetupRouteTable(ctx_, table_);
    setObjectName(routetext::windowName(table_.route()));
    setWindowTitle(routetext::caption(table_.route()));

    model_ = new RouteTableModel(table_, this);
    // The row numbers stay in view while the columns scroll sideways.
    grid_ = new FrozenColumnTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    grid_->frozenColumn()->viewport()->installEventFilter(this);
    setFocusProxy(grid_);
    // A shortcut, because the main window's document area takes Ctrl+Tab
    // presses for itself before the grid would see them.
    auto* copyToRoute2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), grid_);
    copyToRoute2->setContext(Qt::WidgetShortcut);
    connect(copyToRoute2, &QShortcut::activated, this, [this] {
        if (tableTakesInput(ctx_, table_)) copyRoute1ToRoute2(ctx_);
    });

    // The editors are the window's children, not the grid's, so that they
    // stay enabled while the grid waits for them.
    kindEditor_ = new QComboBox(this);
    kindEditor_->setObjectName(QStringLiteral("Combo1"));
    chamberEditor_ = new QComboBox(this);
    chamberEditor_->setObjectName(QStringLiteral("Combo2"));
    textEditor_ = new QLineEdit(this);
    textEditor_->setObjectName(QStringLiteral("Text1"));
    // The sample-number cell offers the received samples as a popup under
    // the editor; typing a number of one's own goes on as before.
    // Each offer shows its ID, sampling point and sampling time; the ID is
    // what is matched and chosen.
    sampleOffers_ = new QCompleter(new QStandardItemModel(this), this);
    sampleOffers_->setObjectName(QStringLiteral("SampleOffers"));
    auto* offerList = new QTreeView;
    offerList->setHeaderHidden(true);
    offerList->setRootIsDecorated(false);
    offerList->setUniformRowHeights(true);
    offerList->setAlternatingRowColors(true);
    sampleOffers_->setPopup(offerList);
    sampleOffers_->setCompletionColumn(0);
    sampleOffers_->setCaseSensitivity(Qt::CaseInsensitive);
    sampleOffers_->setFilterMode(Qt::MatchContains);
    sampleOffers_->setCompletionMode(QCompleter::PopupCompletion);
    connect(sampleOffers_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& id) { chooseOfferedSample(ctx_, table_, id); });
    // The offer the arrow keys reach shows in the editor. The line edit does
    // this itself only while it has the focus; the editor does it always.
    connect(sampleOffers_, qOverload<const QString&>(&QCompleter::highlighted), this,
            [this](const QString& id) {
                if (textEditor_->completer() == sampleOffers_) textEditor_->setText(id);
            });
    // Enter in the open popup reaches the editor past its key filter.
    connect(textEditor_, &QLineEdit::returnPressed, this, [this] {
        if (editorsTakeInput(ctx_)) commitTextEditor(ctx_, table_, textEditor_->text());
    });
    dateEditor_ = new QLineEdit(this);
    dateEditor_->setObjectName(QStringLiteral("MaskEdBox1"));
    dateEditor_->setInputMask(QStringLiteral("99.99.9999 99:99;_"));
    for (QWidget* editor :
         {static_cast<QWidget*>(kindEditor_), static_cast<QWidget*>(chamberEditor_),
          static_cast<QWidget*>(textEditor_), static_cast<QWidget*>(dateEditor_)}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    for (QComboBox* list : {kindEditor_, chamberEditor_}) {
        connect(list, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!syncing_) choosePickListEntry(table_, index);
        });
    }

    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridContextMenu(grid_, at); });
    QTableView* frozen = grid_->frozenColumn();
    frozen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frozen, &QWidget::customContextMenuRequested, this,
            [this, frozen](const QPoint& at) { gridContextMenu(frozen, at); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !current.isValid()) return;
                // Extending the selection moves the grid's cursor, not the
                // table's current cell: that stays where the block starts.
                if (extending_) return;
                moveCurrentCell(ctx_, table_, RouteTableModel::tableRow(current.row()),
                                current.column());
                // The table may refuse the cell (the fixed column, a locked table).
                showCurrentCell();
            });

    RouteTable::Listener listener;
    listener.currentChanged = [this](int, int) { showCurrentCell(); };
    listener.editorChanged = [this] { showEditorState(); };
    // A reset forgets the header's section sizes.
    listener.reset = [this] {
        applyColumnWidths();
        showCurrentCell();
    };
    listener_ = table_.addListener(std::move(listener));

    applyColumnWidths();
    showCurrentCell();
    showEditorState();
}

RouteTableWindow::~RouteTableWindow() { table_.removeListener(listener_); }

int RouteTableWindow::route() const { return table_.route(); }

QTableView* RouteTableWindow::grid() const { return grid_; }

QMdiSubWindow* RouteTableWindow::addTo(QMdiArea* area) {
    auto* sub = new RouteSubWindow(ctx_, this);
    area->addSubWindow(sub);
    return sub;
}

void RouteTableWindow::refreshChamberLists() { refillChamberList(ctx_, table_); }

void RouteTableWindow::takeFocus() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    grid_->setFocus();
}

void RouteTableWindow::applyColumnWidths() {
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(twipsToPixels(table_.headerHeight(), logicalDpiY()));
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        const int width = twipsToPixels(table_.columnWidth(c), logicalDpiX());
        grid_->setColumnHidden(c, width == 0);
        if (width > 0) grid_->setColumnWidth(c, width);
    }
    grid_->syncFrozenColumn();
}

void RouteTableWindow::showCurrentCell() {
    const QModelIndex current = model_->cellIndex(table_.currentRow(), table_.currentColumn());
    if (!current.isValid() || grid_->currentIndex() == current) return;
    syncing_ = true;
    grid_->setCurrentIndex(current);
    syncing_ = false;
}

int RouteTableWindow::firstCellColumn() const {
    for (int c = 1; c < RouteTable::kColumns; ++c) {
        if (table_.columnWidth(c) > 0) return c;
    }
    return 1;
}

QWidget* RouteTableWindow::editorWidget(int kind) const {
    switch (EditorKind(kind)) {
        case EditorKind::KindList:
            return kindEditor_;
        case EditorKind::ChamberList:
            return chamberEditor_;
        case EditorKind::Text:
            return textEditor_;
        case EditorKind::DateTime:
            return dateEditor_;
        case EditorKind::None:
            break;
    }
    return nullptr;
}

void RouteTableWindow::showEditorState() {
    const EditorState& state = table_.editor();
    grid_->setEnabled(state.tableActive);
    const int kind = int(state.kind);
    // A change of the table's activity alone leaves the editor as it is.
    if (kind == shownKind_ && state.row == shownRow_ && state.column == shownColumn_) return;

    if (QWidget* shown = editorWidget(shownKind_)) shown->hide();
    shownKind_ = kind;
    shownRow_ = state.row;
    shownColumn_ = state.column;
    QWidget* editor = editorWidget(kind);
    if (!editor) {
        grid_->setFocus();
        return;
    }

    syncing_ = true;
    switch (state.kind) {
        case EditorKind::KindList:
            kindEditor_->clear();
            kindEditor_->addItems(table_.kindList);
            kindEditor_->setCurrentIndex(table_.kindListIndex);
            break;
        case EditorKind::ChamberList:
            chamberEditor_->clear();
            chamberEditor_->addItems(table_.chamberList);
            chamberEditor_->setCurrentIndex(table_.chamberListIndex);
            break;
        case EditorKind::Text:
        case EditorKind::DateTime: {
            auto* line = static_cast<QLineEdit*>(editor);
            if (line == textEditor_) offerSamples(state.column == SampleNo);
            line->setText(state.text);
            if (state.typed) {
                // Typing goes on after the key that opened the editor.
                line->deselect();
                line->setCursorPosition(int(state.text.size()));
            } else {
                line->selectAll();
            }
            break;
        }
        case EditorKind::None:
            break;
    }
    syncing_ = false;

    placeOverCell(editor, state.row, state.column);
    editor->show();
    editor->raise();
    editor->setFocus();
    // A double-click or Enter shows the received samples at once; a typed key
    // narrows them as the completer does.
    if (editor == textEditor_ && !state.typed) showSampleOffers();
}

void RouteTableWindow::offerSamples(bool offer) {
    const std::vector<samples::Sample> offered =
        offer ? offeredSamples(ctx_) : std::vector<samples::Sample>();
    auto* model = static_cast<QStandardItemModel*>(sampleOffers_->model());
    model->clear();
    for (const samples::Sample& s : offered) {
        model->appendRow(
            {new QStandardItem(s.id), new QStandardItem(s.point),
             new QStandardItem(s.sampled.isValid() ? dates::formatTable(s.sampled) : QString())});
    }
    textEditor_->setCompleter(offered.empty() ? nullptr : sampleOffers_);
    if (offered.empty()) return;
    // The completer gives its popup the editor's width, too narrow for the
    // point; the popup keeps its minimum.
    auto* list = static_cast<QTreeView*>(sampleOffers_->popup());
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model->columnCount(); ++c) {
        list->resizeColumnToContents(c);
        width += list->columnWidth(c);
    }
    list->setMinimumWidth(width);
}

void RouteTableWindow::showSampleOffers() {
    if (textEditor_->completer() != sampleOffers_ || !textEditor_->isVisible()) return;
    // All of them, whatever the editor holds: the offer is the point of opening.
    sampleOffers_->setCompletionPrefix(QString());
    sampleOffers_->complete();
    // Nothing is chosen until the arrow keys or the mouse choose it, so that
    // Enter still commits the proposed or typed number.
    sampleOffers_->popup()->setCurrentIndex(QModelIndex());
}

void RouteTableWindow::placeOverCell(QWidget* editor, int row, int column) {
    const QModelIndex cell = model_->cellIndex(row, column);
    grid_->scrollTo(cell);
    const QRect rect = grid_->visualRect(cell);
    editor->setGeometry(QRect(grid_->viewport()->mapTo(this, rect.topLeft()), rect.size()));
}

void RouteTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The grid was laid out narrow before it was shown and scrolled to keep
    // the current cell in view; a table opens at its first column.
    grid_->horizontalScrollBar()->setValue(0);
}

void RouteTableWindow::opened(int outcome) {
    if (OpenOutcome(outcome) == OpenOutcome::Averaging) emit averagingRequested(table_.route());
}

bool RouteTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() || watched == grid_->frozenColumn()->viewport()) {
        const bool frozen = watched != grid_->viewport();
        if (gridMouse(frozen ? grid_->frozenColumn() : static_cast<QTableView*>(grid_), event))
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == grid_) return gridKey(key);
        if (watched == kindEditor_ || watched == chamberEditor_) return pickListKeyPress(key);
        if (watched == textEditor_) return textKeyPress(key);
        if (watched == dateEditor_) return dateKeyPress(key);
    }
    return QWidget::eventFilter(watched, event);
}

bool RouteTableWindow::gridMouse(QTableView* view, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    if (!tableTakesInput(ctx_, table_)) return true;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseMove) {
        // Dragging selects a block from where the button went down.
        extending_ = mouse->buttons() & Qt::LeftButton;
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        extending_ = false;
        return false;
    }
    const QModelIndex index = view->indexAt(mouse->position().toPoint());
    if (!index.isValid() || mouse->button() != Qt::LeftButton) return false;
    const int row = RouteTableModel::tableRow(index.row());
    if (type == QEvent::MouseButtonDblClick) {
        extending_ = false;
        opened(int(openCellEditorAt(ctx_, table_, row, index.column())));
        return true;
    }
    extending_ = mouse->modifiers() & Qt::ShiftModifier;
    if (extending_) {
        routeActivated(ctx_, table_.route());
    } else {
        clickCell(ctx_, table_, row, index.column());
    }
    // The view goes on to move its cursor and selection.
    return false;
}

bool RouteTableWindow::gridKey(QKeyEvent* event) {
    // While a run is in progress the table takes no key; the main window's
    // shortcuts are not key presses of the table and still work.
    if (!tableTakesInput(ctx_, table_)) return true;
    const Qt::KeyboardModifiers modifiers = modifiersOf(*event);
    extending_ = modifiers & Qt::ShiftModifier;
    if (isEnter(*event)) {
        opened(int(openCellEditor(ctx_, table_)));
        return true;
    }
    switch (event->key()) {
        case Qt::Key_Delete:
            deleteCurrentCell(ctx_, table_);
            return true;
        case Qt::Key_Home:
            // The first column a cell can be current in, not the row numbers;
            // with Ctrl, in the first row.
            if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier) return false;
            extending_ = false;
            moveCurrentCell(ctx_, table_,
                            modifiers == Qt::ControlModifier ? 1 : table_.currentRow(),
                            firstCellColumn());
            return true;
        case Qt::Key_C:
            if (modifiers != Qt::ControlModifier) break;
            {
                // The far corner of the selected block that holds the table's
                // current cell, which stays where a selection was started.
                const QModelIndex current =
                    model_->cellIndex(table_.currentRow(), table_.currentColumn());
                int cornerRow = current.row();
                int cornerColumn = current.column();
                for (const QItemSelectionRange& range : grid_->selectionModel()->selection()) {
                    if (!range.contains(current)) continue;
                    cornerRow = current.row() == range.top() ? range.bottom() : range.top();
                    cornerColumn = current.column() == range.left() ? range.right() : range.left();
                }
                copySelection(ctx_, table_, RouteTableModel::tableRow(cornerRow), cornerColumn);
            }
            return true;
        case Qt::Key_I:
            if (modifiers != Qt::ControlModifier) break;
            emit iso11929Requested(table_.route(), table_.currentRow());
            return true;
        case Qt::Key_Tab:
            if (modifiers == Qt::NoModifier) {
                emit otherTableRequested();
                return true;
            }
            if (modifiers == Qt::ControlModifier) {
                copyRoute1ToRoute2(ctx_);
                return true;
            }
            return false;
        default:
            break;
    }
    // A printable key opens the cell's editor with the key as its text; the
    // grid's own search by the first letter would only move the cursor.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.front().isPrint() &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        extending_ = false;
        typeIntoCell(ctx_, table_, typed.front());
        return true;
    }
    return false;
}

void RouteTableWindow::gridContextMenu(QTableView* view, const QPoint& position) {
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid()) return;
    const int row = RouteTableModel::tableRow(index.row());
    if (row < 1 || row > table_.rowCount()) return;
    std::unique_ptr<QMenu> menu(rowMenu(row));
    menu->exec(view->viewport()->mapToGlobal(position));
}

QMenu* RouteTableWindow::rowMenu(int row) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RowMenu"));
    const int route = table_.route();
    QAction* iso = menu->addAction(QCoreApplication::translate("Tables", "ISO 11929"));
    iso->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // Desktops without a theme hide a context menu's shortcuts; this one is
    // how the key is learnt.
    iso->setShortcutVisibleInContextMenu(true);
    connect(iso, &QAction::triggered, this,
            [this, route, row] { emit iso11929Requested(route, row); });
    QAction* history = menu->addAction(QCoreApplication::translate("Tables", "História riadku"));
    connect(history, &QAction::triggered, this,
            [this, route, row] { emit rowHistoryRequested(route, row); });
    return menu;
}

bool RouteTableWindow::pickListKeyPress(QKeyEvent* event) {
    if (!editorsTakeInput(ctx_)) return true;
    pickListKey(ctx_, table_);
    if (isEnter(*event)) {
        commitPickList(ctx_, table_);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelEditor(ctx_, table_);
        return true;
    }
    return false;
}

bool RouteTableWindow::textKeyPress(QKeyEvent* event) {
    if (!editorsTakeInput(ctx_)) return true;
    if (event->key() == Qt::Key_Escape) {
        cancelEditor(ctx_, table_);
        return true;
    }
    if (isEnter(*event)) {
        commitTextEditor(ctx_, table_, textEditor_->text());
        return true;
    }
    QChar key;
    if (event->key() == Qt::Key_Backspace) {
        key = QChar(8);
    } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
        key = event->text().front();
    } else {
        return false;  // moving the cursor, Delete: not typed characters
    }
    TextEditorMeasure measure;
    measure.textWidth = textEditor_->fontMetrics().horizontalAdvance(textEditor_->text());
    // The line edit keeps a small margin on either side of its text.
    measure.editorWidth = textEditor_->contentsRect().width() - 4;
    measure.textLength = int(textEditor_->text().size());
    measure.selectedLength = int(textEditor_->selectedText().size());
    return !textEditorTakesKey(ctx_, table_, key, measure);
}

bool RouteTableWindow::dateKeyPress(QKeyEvent* event) {
    if (!editorsTakeInput(ctx_)) return true;
    if (event->key() == Qt::Key_Escape) {
        cancelEditor(ctx_, table_);
        return true;
    }
    if (isEnter(*event)) {
        // The text as the mask shows it, literals and prompt characters included.
        commitDateEditor(ctx_, table_, dateEditor_->displayText());
        return true;
    }
    return false;
}

void linkRouteTableWindows(RouteTableWindow& route1, RouteTableWindow& route2) {
    QObject::connect(&route1, &RouteTableWindow::otherTableRequested, &route2,
                     &RouteTableWindow::takeFocus);
    QObject::connect(&route2, &RouteTableWindow::otherTableRequested, &route1,
                     &RouteTableWindow::takeFocus);
}

}  // namespace rad
