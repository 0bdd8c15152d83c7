#pragma once

// The chamber list (`datab`): a grid of text cells over the chamber registry,
// with the current cell, the in-place editor's state, the keys and the
// buttons. The grid holds the names, backgrounds, efficiencies and dates of
// the chambers and the list's own count and order ("Počet", "Zrušiť"). Only
// "Ok" puts them into the registry and saves it; "Zavrieť" leaves the
// registry as it was, so a row added by "Počet" and never named cannot reach
// komory.cfg by another save.
//
// The registry changes while the list is open: an accepted efficiency or
// background, another list's "Ok". The list follows every save: a cell the
// person has not changed shows what the registry holds now. "Ok" writes only
// what the person changed; every other value keeps its stored bits and never
// passes through its displayed text (which rounds an efficiency to 7 digits
// and a background to whole counts). A chamber the person changed whose
// stored values changed meanwhile is not overwritten without a question.
//
#include "chambers/chamber_record.h"
#include "core/change_listeners.h"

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

    // Fills the grid from ctx.chambers and follows its saves; the current
    // cell is row 1, column 1.
    explicit ChamberList(Context& ctx);
    ChamberList(const ChamberList&) = delete;
    ChamberList& operator=(const ChamberList&) = delete;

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

    // Takes in what the registry holds now. Called on every save of the
    // registry; "Ok" calls it as well, for a change made without one.
    void followRegistry();
    // Whether a cell holds the person's change (a row "Počet" added is all change).
    bool isChanged(int row, int column) const;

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

    struct RowState {
        Row texts;
        // The stored chamber whose values the unchanged cells show; none
        // for a row "Počet" added.
        std::optional<ChamberRecord> shown;
        // The stored chamber as it was when the person first changed the
        // row: a save compares the registry against it.
        std::optional<ChamberRecord> base;
        // The chamber's place in the registry; none for a new row, or when
        // another window's save took the chamber away.
        std::optional<qsizetype> origin;
    };

    static Row textsOf(const ChamberRecord& record, QChar decimalSeparator);
    bool changedCell(const RowState& row, int column) const;
    bool rowChanged(const RowState& row) const;
    bool hasChanges() const;
    void fillFromRegistry();
    void setCellText(int row, int column, const QString& text);
    QString proposedEditorText() const;
    std::optional<HistoryRequest> history(HistoryRequest::Kind kind);
    bool settleConflicts();
    std::optional<std::vector<ChamberRecord>> recordsToSave();
    QString describe(const Row& texts) const;
    void notifyReset();
    void notifyState();

    Context& ctx_;
    std::vector<RowState> rows_;  // rows 1..ChamberCount of the list
    // The names of the registry, in order, as the list last followed it.
    std::vector<QString> followedNames_;
    // "Počet" or "Zrušiť" changed the list's rows.
    bool rowsRearranged_ = false;
    // Another window saved a different set of chambers while this list had
    // changes of its own.
    bool registryRearranged_ = false;
    bool saving_ = false;
    int currentRow_ = 1;
    int currentColumn_ = 1;
    bool editing_ = false;
    QString editorText_;
    QString editedCellText_;  // the cell's text when the editor opened
    ChangeListeners::Subscription registrySaves_;
};

}  // namespace rad
