#pragma once

// The chamber list (`datab`): a grid of text cells over the chamber registry,
// with the current cell, the in-place editor's state, the keys and the
// buttons. The list works on a copy of the registry: the grid holds the
// names, backgrounds, efficiencies and dates, the copy the count and the
// order of the chambers ("Počet", "Zrušiť"). Only "Ok" puts them into the
// registry and saves it; "Zavrieť" leaves the registry as it was, so a row
// added by "Počet" and never named cannot reach komory.cfg by another save.
//
// Grid coordinates are those of the window: row 0 is the header row, rows
// 1..ChamberCount the chambers; column 0 holds the row numbers, columns 1..4
// name, background/time, efficiency and date. The current cell is never in
// row 0 or column 0.

#include "chambers/chamber_record.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace rad {

struct Context;

// A request to open a chamber's history view.
struct HistoryRequest {
    enum class Kind { Efficiency, Background };
    Kind kind = Kind::Efficiency;
    QString path;
    QString caption;
};

// What the window does after a button.
enum class ListOutcome { Stay, Close };

// Keys of the grid the list reacts to.
enum class GridKey { Enter, Copy, Cut, Paste, Delete };

// The buttons, in the order the window shows them.
enum class ListButton { Count, Remove, Ok, Close, EfficiencyData, BackgroundData };
inline constexpr std::array<ListButton, 6> kListButtons = {
    ListButton::Count, ListButton::Remove,         ListButton::Ok,
    ListButton::Close, ListButton::EfficiencyData, ListButton::BackgroundData};

// What a button leaves for the window to do.
struct ButtonResult {
    ListOutcome outcome = ListOutcome::Stay;
    std::optional<HistoryRequest> history;
};

class ChamberList {
public:
    static constexpr int kColumns = 5;
    enum Column { NumberColumn = 0, NameColumn, BackgroundColumn, EfficiencyColumn, DateColumn };

    // Copies ctx.chambers and fills the grid from it; the current cell is row 1, column 1.
    explicit ChamberList(Context& ctx);

    static QString caption();
    static QString buttonCaption(ListButton button);

    // ---- grid -----------------------------------------------------------------
    int rowCount() const { return int(rows_.size()) + 1; }  // with the header row
    int columnCount() const { return kColumns; }
    QString cell(int row, int column) const;
    static int columnWidthTwips(int column);
    static int headerHeightTwips() { return 400; }

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    // Moves the current cell; a fixed row or column moves it to the first data one.
    void setCurrent(int row, int column);
    // Whether a cell takes the editor on a double click (not the header or numbers).
    static bool isEditableCell(int row, int column) { return row >= 1 && column >= 1; }

    // ---- editing --------------------------------------------------------------
    // Opens the editor over the current cell with its proposed text.
    void beginEdit();
    bool editing() const { return editing_; }
    QString editorText() const { return editorText_; }
    // Enter in the editor: its text goes into the cell.
    void commitEdit(const QString& text);
    // Escape in the editor: its text is dropped.
    void cancelEdit();
    // The grid and the buttons take input only while no cell is edited.
    bool controlsEnabled() const { return !editing_; }

    // ---- keys and buttons -----------------------------------------------------
    void key(GridKey key);
    void setCount();                                          // "&Počet"
    void removeCurrent();                                     // "&Zrušiť"
    ListOutcome accept();                                     // "&Ok"
    ListOutcome close() const { return ListOutcome::Close; }  // "&Zavrieť"
    std::optional<HistoryRequest> efficiencyHistory();        // "&Data U"
    std::optional<HistoryRequest> backgroundHistory();        // "&Data P"

    // Any button, as the window forwards it.
    ButtonResult press(ListButton button);

    // ---- notifications --------------------------------------------------------
    // The registry was saved with new values (the chamber pick lists follow it).
    std::function<void()> chambersChanged;
    // The rows of the grid were rebuilt (count or contents).
    std::function<void()> gridReset;
    // One cell's text changed.
    std::function<void(int row, int column)> cellChanged;
    // The current cell or the editing state changed.
    std::function<void()> stateChanged;

private:
    using Row = std::array<QString, kColumns - 1>;  // columns 1..4

    void fillFromCopy();
    void setCellText(int row, int column, const QString& text);
    QString proposedEditorText() const;
    std::optional<HistoryRequest> history(HistoryRequest::Kind kind);
    void notifyReset();
    void notifyState();

    Context& ctx_;
    // The registry as this list has changed it by "Počet" and "Zrušiť".
    ChamberRegistry copy_;
    std::vector<Row> rows_;  // rows 1..ChamberCount of the copy
    int currentRow_ = 1;
    int currentColumn_ = 1;
    bool editing_ = false;
    QString editorText_;
};

}  // namespace rad
