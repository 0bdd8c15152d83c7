#pragma once

// `RouteTable`: the results table of one route, a grid of text cells with a
// current cell and cell colours. It is the only record of a measurement:
// inputs, counts and results are all cell texts. Windows show it through a
// model adapter that listens to its change notifications.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace rad {

// A colour as plain data: logic never needs a widget colour.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Column numbers of a route table.
enum Column : int {
    RowNo = 0,
    Kind = 1,
    SampleNo = 2,
    ChamberName = 3,
    Description = 4,
    TimeRepeats = 5,
    Volume = 6,
    SamplingTime = 7,
    CirculationStart = 8,
    // The same two columns in the 226Ra tables.
    VesselClosing = 7,
    DeemanationEnd = 8,
    CirculationMinutes = 9,
    BackgroundCountsTime = 10,
    RowEfficiency = 11,
    SampleCountsTime = 12,
    StartTime = 13,
    Activity = 14,
    Nva = 15,
    Nda = 16,
    Uncertainty = 17,
    RelUncertainty = 18,
    FactorA = 19,
    FactorB = 20,
    FactorC = 21,
    FactorD = 22,
    Count1 = 23,
    Count2 = 24,
    Count3 = 25,
};

// The in-place editor laid over a cell, as state: which one is open, over
// which cell, with which initial text, and whether the table meanwhile takes
// clicks and keys.
enum class EditorKind { None, KindList, ChamberList, Text, DateTime };
struct EditorState {
    EditorKind kind = EditorKind::None;
    int row = 0;
    int column = 0;
    QString text;             // initial text of the text and date-time editors
    bool tableActive = true;  // false while an editor holds the input
    // The text was typed on the table: the editor goes on after it instead of
    // offering it selected.
    bool typed = false;
    bool open() const { return kind != EditorKind::None; }
    friend bool operator==(const EditorState&, const EditorState&) = default;
};

class RouteTable {
public:
    static constexpr int kColumns = 26;

    explicit RouteTable(int route);

    int route() const { return route_; }

    // Data rows 1..rowCount(); row 0 is the header row.
    int rowCount() const { return int(cells_.size()) - 1; }
    // Rows 0..rows; existing cells are kept, new cells are empty and white.
    void setRowCount(int rows);
    // Rows 0..rows with every data cell empty, white, with black text; the
    // header row stays. One reset notification.
    void clearDataRows(int rows);

    const QString& cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QString header(int column) const { return cell(0, column); }
    void setHeader(int column, const QString& text) { setCell(0, column, text); }

    Rgb background(int row, int column) const;
    Rgb foreground(int row, int column) const;
    void setColours(int row, int column, Rgb background, Rgb foreground);

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrent(int row, int column);
    void setCurrentColumn(int column) { setCurrent(currentRow_, column); }

    // Column display widths in twips (0 = hidden); the header row height in twips.
    int columnWidth(int column) const;
    void setColumnWidth(int column, int twips);
    int headerHeight() const { return headerHeight_; }
    void setHeaderHeight(int twips) { headerHeight_ = twips; }

    // The pick lists laid over the table: kinds (`Combo1`) and chambers (`Combo2`).
    QStringList kindList;
    int kindListIndex = -1;
    QStringList chamberList;
    int chamberListIndex = -1;

    // The open in-place editor.
    const EditorState& editor() const { return editor_; }
    void setEditor(EditorState editor);

    // The last sample number proposed for an empty sample-number cell.
    QString lastSampleNumberProposal;

    // Change notifications for the window's model adapter. `cellChanged`
    // covers text and colours; `reset` follows a change of the row count.
    struct Listener {
        std::function<void(int row, int column)> cellChanged;
        std::function<void()> reset;
        std::function<void(int row, int column)> currentChanged;
        std::function<void()> editorChanged;
    };
    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    struct Cell {
        QString text;
        Rgb background = kWhite;
        Rgb foreground = kBlack;
    };
    bool valid(int row, int column) const;
    void notifyCell(int row, int column);

    int route_;
    std::vector<std::vector<Cell>> cells_;
    std::vector<int> widths_;
    int headerHeight_ = 400;
    int currentRow_ = 1;
    int currentColumn_ = 1;
    EditorState editor_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace rad
