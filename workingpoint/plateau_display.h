#pragma once

// What the working-point window `Napeti` shows, as data: the grid `Grid1`
// (4 columns, header row and 100 data rows of text), the charts of both
// routes with their three series (counts, fitted plateau line, working-point
// marker), the scroll bars `HScroll1`/`HScroll2`, the label strips above
// them, the caption and which toolbar commands are enabled. The commands of
// the window change it; the window draws it whenever `changed` is called.

#include "tables/route_table.h"  // Rgb
#include "workingpoint/plateau_table.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace rad {

struct ProgramState;

// The toolbar's commands, numbered as its buttons 1..9.
enum class PlateauCommand {
    Start = 1,
    Stop,
    New,
    Save,
    Load,
    Print,
    Analyse,
    Offer,  // "Nastav"
    Close,
};

struct PlateauChart {
    QString title;
    QString valueAxisTitle;
    // The category label of each row 1..100.
    std::array<QString, kPlateauSteps + 1> labels;
    // Series 1..3 (counts, fitted line, marker), rows 1..100; empty: no point.
    std::array<std::array<std::optional<float>, kPlateauSteps + 1>, 4> series;
};

struct PlateauScrollBar {
    bool enabled = false;
    int minimum = 1;
    int maximum = 1;
    int position = 1;
};

struct PlateauLabelStrip {
    bool visible = false;
    QString left, middle, right;
};

class PlateauView {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = kPlateauSteps;  // data rows 1..100

    PlateauView();

    static QString caption();  // "Meranie pracovného bodu"
    static int columnWidthTwips(int column);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    Rgb background(int row, int column) const;
    void setBackground(int row, int column, Rgb colour);

    PlateauChart& chart(int route) { return charts_[std::size_t(route)]; }
    const PlateauChart& chart(int route) const { return charts_[std::size_t(route)]; }
    PlateauScrollBar& scrollBar(int route) { return scroll_[std::size_t(route)]; }
    const PlateauScrollBar& scrollBar(int route) const { return scroll_[std::size_t(route)]; }
    PlateauLabelStrip& strip(int route) { return strips_[std::size_t(route)]; }
    const PlateauLabelStrip& strip(int route) const { return strips_[std::size_t(route)]; }

    QString windowCaption;
    bool gridVisible = true;
    // Linear (false) or base-10 logarithmic value axes on both charts.
    bool logarithmic = false;

    bool enabled(PlateauCommand command) const { return enabled_[std::size_t(command)]; }
    // During a run only "Stop" is enabled; otherwise everything else.
    void setRunning(bool running);
    bool running() const { return enabled(PlateauCommand::Stop); }

    // Both scroll bars off and both label strips hidden.
    void disableScrollBars();
    void hideStrips();

    // ---- grid editing ---------------------------------------------------------
    // The block as text: cells separated by a tab, each row ended by CR LF.
    QString copyBlock(int top, int left, int bottom, int right) const;
    // Pastes such text from (row, column): characters are appended to the
    // cell; a tab moves one column right and empties that cell (up to the
    // last column); CR LF moves one row down to the starting column and
    // empties that cell (up to the last row).
    void paste(int row, int column, const QString& text);
    // Delete: the block's cells become empty.
    void clearBlock(int top, int left, int bottom, int right);

    // Something changed: the window redraws.
    std::function<void()> changed;
    void notify() const {
        if (changed) changed();
    }

private:
    std::array<std::array<QString, kColumns>, kRows + 1> cells_;
    std::array<std::array<Rgb, kColumns>, kRows + 1> backgrounds_;
    std::array<PlateauChart, 3> charts_;
    std::array<PlateauScrollBar, 3> scroll_;
    std::array<PlateauLabelStrip, 3> strips_;
    std::array<bool, 10> enabled_{};
};

// `ResetPlateauView`(route): the grid's data cells emptied and white, the
// table cleared, and the route's chart given 100 rows labelled with the step
// voltages, counts 0, no line and no marker, no title.
void ResetPlateauView(PlateauView& view, PlateauTable& table, int route);

// The scroll bar of `route` moved to step p: the marker moves there, the
// chart's title shows the step's voltage and the route's high voltage becomes it.
void MovePlateauScroll(PlateauView& view, ProgramState& state, int route, int position);

// The grid's cells (k, 1..3) as numbers (commas read as points), into the table.
void takeGridIntoTable(const PlateauView& view, PlateauTable& table);

}  // namespace rad
