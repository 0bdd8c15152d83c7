#pragma once

// `trasa01` ("TRASA 1") and `trasa02` ("TRASA 2"): the window of one route
// table. The grid shows the table through RouteTableModel; the in-place
// editors (`Combo1` kinds, `Combo2` chambers, `Text1` text, `MaskEdBox1`
// date-time) are laid over the cell the table's editor state names. Every
// act goes to the table's logic, which ignores it while a run is in progress.

#include <QWidget>

class QComboBox;
class QCompleter;
class QLineEdit;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QTableView;

namespace rad {

struct Context;
class RouteTable;
class RouteTableModel;
class FrozenColumnTableView;

class RouteTableWindow final : public QWidget {
    Q_OBJECT
public:
    // Builds the table (SetupRouteTable) and shows it.
    RouteTableWindow(Context& ctx, RouteTable& table, QWidget* parent = nullptr);
    ~RouteTableWindow() override;

    RouteTable& table() const { return table_; }
    int route() const;
    RouteTableModel* model() const { return model_; }
    // Its column 0 (the row numbers) stays in view: see FrozenColumnTableView.
    QTableView* grid() const;
    QComboBox* kindEditor() const { return kindEditor_; }
    QComboBox* chamberEditor() const { return chamberEditor_; }
    QLineEdit* textEditor() const { return textEditor_; }
    QLineEdit* dateEditor() const { return dateEditor_; }
    // The received samples the sample-number editor offers (tables/sample_choice.h).
    QCompleter* sampleOffers() const { return sampleOffers_; }

    // Puts this window into `area` in a frame that cannot be closed and
    // makes its route current when activated; the frame is not shown yet.
    QMdiSubWindow* addTo(QMdiArea* area);

    // Refills this table's chamber pick list from the registry (after the
    // chamber list window reports chambersChanged).
    void refreshChamberLists();

    // Gives the grid the keyboard focus, bringing the window forward first.
    void takeFocus();

    // The context menu of data row `row` ("ISO 11929", "História riadku"),
    // owned by the caller; its entries emit the requests below.
    QMenu* rowMenu(int row);

signals:
    // The operator asked for the averaging of a row's counts (double-click
    // on column 10 of a POZ row or column 12 of another kind); AveragingRoute
    // is set to `route`.
    void averagingRequested(int route);
    // Tab on the table: the keyboard focus goes to the other route's table.
    void otherTableRequested();
    // "ISO 11929" from a row's context menu, or Ctrl+I on the current row:
    // the characteristic limits of data row `row` of this route.
    void iso11929Requested(int route, int row);
    // "História riadku" from a row's context menu: the journal's entries
    // about data row `row` of this route's results file.
    void rowHistoryRequested(int route, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // `view`: the grid, or the frozen row-number column over its left edge.
    bool gridMouse(QTableView* view, QEvent* event);
    bool gridKey(QKeyEvent* event);
    void gridContextMenu(QTableView* view, const QPoint& position);
    // Where Home goes: the first visible column after the row numbers.
    int firstCellColumn() const;
    bool pickListKeyPress(QKeyEvent* event);
    bool textKeyPress(QKeyEvent* event);
    bool dateKeyPress(QKeyEvent* event);
    void opened(int outcome);
    void applyColumnWidths();
    void showCurrentCell();
    void showEditorState();
    void placeOverCell(QWidget* editor, int row, int column);
    // The sample-number editor offers the received samples, other text cells nothing.
    void offerSamples(bool offer);
    void showSampleOffers();
    QWidget* editorWidget(int kind) const;

    Context& ctx_;
    RouteTable& table_;
    RouteTableModel* model_ = nullptr;
    FrozenColumnTableView* grid_ = nullptr;
    QComboBox* kindEditor_ = nullptr;
    QComboBox* chamberEditor_ = nullptr;
    QLineEdit* textEditor_ = nullptr;
    QLineEdit* dateEditor_ = nullptr;
    QCompleter* sampleOffers_ = nullptr;
    int listener_ = 0;
    bool syncing_ = false;
    // Shift is held: the grid extends its selection.
    bool extending_ = false;
    // The editor shown now: its kind and cell.
    int shownKind_ = 0;
    int shownRow_ = 0;
    int shownColumn_ = 0;
};

// Tab on either window gives the focus to the other.
void linkRouteTableWindows(RouteTableWindow& route1, RouteTableWindow& route2);

}  // namespace rad
