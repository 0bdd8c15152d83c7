/*
 * Shows a ChamberList in a Qt window. ChamberListModel adapts the list to a QTableView: the list's
 * row 0 becomes the table's horizontal header, and one read-only column beyond the list's holds
 * control texts. The window passes buttons, double clicks, grid keys and current-cell moves into
 * the list. The list's callbacks come back as model resets, single-cell updates and showState,
 * which mirrors the current cell, the enabled state and the overlaid editor. Control texts are
 * rebuilt on every reset, and on activation only when a stamp of their inputs differs.
 */
#include "chambers/chamber_list_window.h"

#include "chambers/chamber_control.h"
#include "core/context.h"
#include "core/refresh_when_activated_ui.h"

#include <QBrush>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

namespace {

// Sizes are designed in twips, 1440 to the logical inch.
int twipsToPixels(int twips, int dotsPerInch) { return twips * dotsPerInch / 1440; }

// Wide enough for "ú: mimo kontroly  p: mimo kontroly".
constexpr int kControlColumnTwips = 3600;

// Enter and Delete count with any modifiers, C, X and V only with Ctrl; any other key gives no
// GridKey, so the event takes its normal path.
std::optional<GridKey> gridKey(const QKeyEvent& event) {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return GridKey::Enter;
        case Qt::Key_Delete:
            return GridKey::Delete;
        case Qt::Key_C:
            if (ctrl) return GridKey::Copy;
            break;
        case Qt::Key_X:
            if (ctrl) return GridKey::Cut;
            break;
        case Qt::Key_V:
            if (ctrl) return GridKey::Paste;
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

// ---- ChamberListModel -------------------------------------------------------------

ChamberListModel::ChamberListModel(ChamberList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
    // An empty begin/end pair makes the view query everything again, row count included, after the
    // list rebuilt its rows.
    list_.gridReset = [this] {
        beginResetModel();
        endResetModel();
    };
    // The list's row is mapped to the model's, and only the displayed text is reported as changed.
    list_.cellChanged = [this](int row, int column) {
        const QModelIndex changed = index(modelRow(row), column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    };
}

int ChamberListModel::rowCount(const QModelIndex& parent) const {
    // One row fewer than the list, because the list's row 0 is served by headerData; a valid
    // parent gets no rows, as the table is flat.
    return parent.isValid() ? 0 : list_.rowCount() - 1;
}

int ChamberListModel::columnCount(const QModelIndex& parent) const {
    // One column more than the list has, for the control texts.
    return parent.isValid() ? 0 : list_.columnCount() + 1;
}

void ChamberListModel::setControlTexts(QStringList texts) {
    controlTexts_ = std::move(texts);
    // Skipped with no rows, where index(0, …) would be invalid and the range would end at row -1.
    if (rowCount() > 0)
        emit dataChanged(index(0, kControlColumn), index(rowCount() - 1, kControlColumn));
}

QVariant ChamberListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const bool numberColumn = index.column() == ChamberList::NumberColumn;
    switch (role) {
        case Qt::DisplayRole:
            // value() gives an empty text for a row the stored texts do not reach yet.
            if (index.column() == kControlColumn) return controlTexts_.value(index.row());
            return list_.cell(gridRow(index.row()), index.column());
        case Qt::BackgroundRole:
            // The row numbers are a fixed column, drawn like the header.
            if (numberColumn) return QBrush(QPalette().color(QPalette::Button));
            return {};
        default:
            return {};
    }
}

QVariant ChamberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        return section == kControlColumn ? QCoreApplication::translate("Chambers", "Kontrola")
                                         : list_.cell(0, section);
    }
    // The vertical header is hidden, but it still answers with the list's row numbers.
    return QString::number(gridRow(section));
}

Qt::ItemFlags ChamberListModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    // The number and control columns can be enabled but not selected; only the list's data columns
    // take a selection.
    if (index.column() == ChamberList::NumberColumn || index.column() == kControlColumn)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- ChamberListWindow ------------------------------------------------------------

ChamberListWindow::ChamberListWindow(Context& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), list_(ctx) {
    setObjectName(QStringLiteral("datab"));
    setWindowTitle(ChamberList::caption());

    model_ = new ChamberListModel(list_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setModel(model_);
    // The view's own editing is off; cells are edited only through the list and the overlaid
    // editor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves focus between the grid and the buttons instead of between cells.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setHighlightSections(false);
    applyGridGeometry();
    // The filter catches the grid keys and their shortcut overrides before the view handles them.
    grid_->installEventFilter(this);

    // The editor is the window's child, not the grid's, so that it stays
    // enabled while the grid is disabled during an edit.
    editor_ = new QLineEdit(this);
    editor_->setObjectName(QStringLiteral("Text1"));
    editor_->hide();
    editor_->installEventFilter(this);
    // Once the list takes the text, showState hides the editor when the list no longer reports
    // editing.
    connect(editor_, &QLineEdit::returnPressed, this,
            [this] { list_.commitEdit(editor_->text()); });

    auto* buttonRow = new QHBoxLayout;
    for (const ListButton b : kListButtons) {
        auto* button = new QPushButton(ChamberList::buttonCaption(b), this);
        // Without this, Enter in the grid or the editor could press a button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, b] { press(b); });
        buttons_[b] = button;
        buttonRow->addWidget(button);
    }
    controlChart_ =
        new QPushButton(QCoreApplication::translate("Chambers", "Regulačný diagram"), this);
    controlChart_->setObjectName(QStringLiteral("ControlChart"));
    controlChart_->setAutoDefault(false);
    connect(controlChart_, &QPushButton::clicked, this, [this] {
        // The chart is asked for by the name in the current row's name cell.
        emit controlChartRequested(list_.cell(list_.currentRow(), ChamberList::NameColumn));
    });
    buttonRow->addWidget(controlChart_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttonRow);

    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = ChamberListModel::gridRow(index.row());
        // The header and the number column never open the editor; another cell becomes current
        // first, so the editor opens over it.
        if (!ChamberList::isEditableCell(row, index.column())) return;
        list_.setCurrent(row, index.column());
        list_.beginEdit();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // showState sets the view's current index itself; without the flag that change
                // would feed back into setCurrent.
                if (syncingCurrent_ || !current.isValid()) return;
                list_.setCurrent(ChamberListModel::gridRow(current.row()), current.column());
                // The list may refuse the fixed column; show where it put the cell.
                showState();
            });

    // A reset forgets the header's section sizes.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Rows may have come or gone, so widths and control texts are rebuilt for the new rows.
        applyGridGeometry();
        refreshControlColumn();
    });
    list_.stateChanged = [this] { showState(); };
    list_.chambersChanged = [this] { emit chambersChanged(); };

    refreshControlColumn();
    showState();
    // New record entries (an accepted efficiency or background) change the verdicts.
    new RefreshWhenActivated(this, [this] { refreshControlColumnIfChanged(); });
}

QString ChamberListWindow::controlStamp() const {
    QStringList parts;
    // One stamp per list row in order, so a changed input in any row, or a changed row count,
    // gives a different joined stamp.
    for (int row = 1; row < list_.rowCount(); ++row)
        parts.append(ControlInputsStamp(ctx_, list_.cell(row, ChamberList::NameColumn)));
    return parts.join(QLatin1Char('\n'));
}

void ChamberListWindow::refreshControlColumnIfChanged() {
    if (controlStamp() != controlStamp_) refreshControlColumn();
}

void ChamberListWindow::refreshControlColumn() {
    // The stamp is stored before the texts are built, so the next activation compares against
    // these inputs; the baselines are read once for all rows.
    controlStamp_ = controlStamp();
    const control::Baselines baselines =
        control::readBaselines(ctx_.path(control::baselineFileName()));
    QStringList texts;
    for (int row = 1; row < list_.rowCount(); ++row)
        texts.append(ControlSummary(ctx_, list_.cell(row, ChamberList::NameColumn), baselines));
    model_->setControlTexts(texts);
}

void ChamberListWindow::applyGridGeometry() {
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The designed widths, or what a header or a cell needs where the font is wider.
    const QAbstractItemView* view = grid_;
    // Each width is the largest of the designed size, the header's hint and the cells' hint; 3600
    // twips at 96 dpi gives 240 pixels.
    const auto readable = [&](int column, int twips) {
        return std::max({twipsToPixels(twips, logicalDpiX()), header->sectionSizeHint(column),
                         view->sizeHintForColumn(column)});
    };
    int gridWidth = 2 * grid_->frameWidth();
    for (int c = 0; c < list_.columnCount(); ++c) {
        const int width = readable(c, ChamberList::columnWidthTwips(c));
        grid_->setColumnWidth(c, width);
        gridWidth += width;
    }
    const int controlWidth = readable(ChamberListModel::kControlColumn, kControlColumnTwips);
    grid_->setColumnWidth(ChamberListModel::kControlColumn, controlWidth);
    gridWidth += controlWidth;
    // Frame on both sides, every column and the vertical scroll bar, so the grid never needs a
    // horizontal scroll bar.
    grid_->setMinimumWidth(gridWidth + grid_->verticalScrollBar()->sizeHint().width());
    // The designed height, or the header's own where its font needs more.
    header->setFixedHeight(std::max(twipsToPixels(ChamberList::headerHeightTwips(), logicalDpiY()),
                                    header->sizeHint().height()));
}

void ChamberListWindow::press(ListButton button) {
    // A history request leaves the list as one of two signals chosen by its kind; only a Close
    // outcome closes the window.
    const ButtonResult result = list_.press(button);
    if (result.history) {
        const HistoryRequest& h = *result.history;
        if (h.kind == HistoryRequest::Kind::Efficiency) {
            emit efficiencyHistoryRequested(h.path, h.caption);
        } else {
            emit backgroundHistoryRequested(h.path, h.caption);
        }
    }
    if (result.outcome == ListOutcome::Close) closeWindow();
}

void ChamberListWindow::showState() {
    const QModelIndex current =
        model_->index(ChamberListModel::modelRow(list_.currentRow()), list_.currentColumn());
    // The view's index is set only when it differs, under the guard flag.
    if (current.isValid() && grid_->currentIndex() != current) {
        syncingCurrent_ = true;
        grid_->setCurrentIndex(current);
        syncingCurrent_ = false;
    }

    const bool enabled = list_.controlsEnabled();
    grid_->setEnabled(enabled);
    // Grid and buttons are off while a cell is edited, so input can reach only the editor.
    for (const auto& [b, button] : buttons_) button->setEnabled(enabled);
    controlChart_->setEnabled(enabled);

    // Acting only on a change of the editing state keeps repeated calls from resetting text the
    // person is typing.
    if (list_.editing() && !wasEditing_) {
        placeEditor();
        editor_->setText(list_.editorText());
        editor_->selectAll();
        editor_->show();
        editor_->raise();
        editor_->setFocus();
    } else if (!list_.editing() && wasEditing_) {
        editor_->hide();
        // Focus goes back to the grid so its keys work at once.
        grid_->setFocus();
    }
    wasEditing_ = list_.editing();
}

void ChamberListWindow::placeEditor() {
    const QModelIndex current =
        model_->index(ChamberListModel::modelRow(list_.currentRow()), list_.currentColumn());
    // Scrolling first keeps the cell's rectangle inside the viewport; the rectangle is then mapped
    // from viewport to window coordinates, as the editor is the window's child.
    grid_->scrollTo(current);
    const QRect cell = grid_->visualRect(current);
    editor_->setGeometry(QRect(grid_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
}

bool ChamberListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The grid's own keys win over menu shortcuts while it has the focus:
    // morvik's "Pracovné body" is Ctrl+V, and Ctrl+X ends either program.
    if (event->type() == QEvent::ShortcutOverride && watched == grid_ &&
        gridKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override turns the key into a normal key press for the grid instead of a
        // shortcut.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape drops the editor's text; every other key in the editor goes on as usual.
        if (watched == editor_ && key->key() == Qt::Key_Escape) {
            list_.cancelEdit();
            return true;
        }
        if (watched == grid_) {
            // Only keys gridKey recognises are consumed; the rest go on to the view.
            if (const std::optional<GridKey> k = gridKey(*key)) {
                list_.key(*k);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChamberListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred on the first show only, so later shows keep where the person moved the window.
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

void ChamberListWindow::centreOnScreen() {
    // Inside the main window's MDI area the frame to move is the sub-window.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    QScreen* screen = frame->screen();
    if (!screen) return;
    const QPoint centre = screen->availableGeometry().center();
    // A top-level window counts its decorations; a screen centre of 960,540 and a frame of 800×600
    // give a top left of 560,240, mapped into parent coordinates for a sub-window.
    const QSize size = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
    QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
    if (!frame->isWindow()) topLeft = frame->parentWidget()->mapFromGlobal(topLeft);
    frame->move(topLeft);
}

void ChamberListWindow::closeWindow() {
    // Inside the MDI area the sub-window is closed, so its frame goes with the widget.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

}  // namespace rad
