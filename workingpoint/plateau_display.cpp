/*
 * Holds the working-point window's displayed state as plain data, with the helpers that edit it.
 * PlateauView keeps the grid text and cell colours in fixed arrays with row 0 as the header,
 * bounds-checks every cell access, and signals redraws through notify. Charts, scroll bars and
 * strips are indexed by route 1 or 2, and index 0 is unused. The free functions tie the view to a
 * PlateauTable and ProgramState: ResetPlateauView clears a route, MovePlateauScroll follows the
 * scroll bar, and takeGridIntoTable reads the edited grid back as numbers.
 */
#include "workingpoint/plateau_display.h"

#include <QCoreApplication>

#include "core/numbers.h"
#include "core/program_state.h"

namespace rad {

namespace {

// Row 0 is the header, so rows 0..kRows are valid. Reads outside the grid give an empty string or
// white, and writes outside it are dropped.
bool inGrid(int row, int column) {
    return row >= 0 && row <= PlateauView::kRows && column >= 0 && column < PlateauView::kColumns;
}

}  // namespace

PlateauView::PlateauView() {
    for (auto& row : backgrounds_) row.fill(kWhite);
    cells_[0] = {QCoreApplication::translate("WorkingPoint", "č."),
                 QCoreApplication::translate("WorkingPoint", "U[V]"),
                 QCoreApplication::translate("WorkingPoint", "N[imp] Trasa %1").arg(1),
                 QCoreApplication::translate("WorkingPoint", "N[imp] Trasa %1").arg(2)};
    for (int k = 1; k <= kRows; ++k) cells_[std::size_t(k)][0] = QString::number(k);
    for (int route : {1, 2}) {
        PlateauChart& c = chart(route);
        c.valueAxisTitle = QCoreApplication::translate("WorkingPoint", "N[imp]");
        for (int k = 1; k <= kRows; ++k)
            c.labels[std::size_t(k)] = QString::number(plateauStepVoltage(k));
    }
    windowCaption = caption();
    // Starts idle, with commands 1..9 enabled except Stop.
    setRunning(false);
}

QString PlateauView::caption() {
    return QCoreApplication::translate("WorkingPoint", "Meranie pracovného bodu");
}

int PlateauView::columnWidthTwips(int column) {
    static constexpr int widths[kColumns] = {473, 1000, 1850, 1850};
    return column >= 0 && column < kColumns ? widths[column] : 0;
}

QString PlateauView::cell(int row, int column) const {
    return inGrid(row, column) ? cells_[std::size_t(row)][std::size_t(column)] : QString();
}

void PlateauView::setCell(int row, int column, const QString& text) {
    if (inGrid(row, column)) cells_[std::size_t(row)][std::size_t(column)] = text;
}

Rgb PlateauView::background(int row, int column) const {
    return inGrid(row, column) ? backgrounds_[std::size_t(row)][std::size_t(column)] : kWhite;
}

void PlateauView::setBackground(int row, int column, Rgb colour) {
    if (inGrid(row, column)) backgrounds_[std::size_t(row)][std::size_t(column)] = colour;
}

void PlateauView::setRunning(bool running) {
    // Stop is command 2, which lies inside 1..9, so its flag is overwritten after the loop.
    // running() reads that flag back.
    for (int c = 1; c <= 9; ++c) enabled_[std::size_t(c)] = !running;
    enabled_[std::size_t(PlateauCommand::Stop)] = running;
}

void PlateauView::disableScrollBars() {
    for (int route : {1, 2}) scrollBar(route).enabled = false;
}

void PlateauView::hideStrips() {
    for (int route : {1, 2}) strip(route).visible = false;
}

QString PlateauView::copyBlock(int top, int left, int bottom, int right) const {
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left) text += QLatin1Char('\t');
            text += cell(row, column);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void PlateauView::paste(int row, int column, const QString& text) {
    // Example from (1,1) holding x, with input a, tab, b, CR LF, c: (1,1) becomes xa, (1,2) is
    // emptied and gets b, and (2,1) is emptied and gets c. At the last column or row a tab or CR
    // LF is ignored, so further characters join the current cell. A lone LF is dropped.
    const int startColumn = column;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            if (column < kColumns - 1) {
                ++column;
                setCell(row, column, QString());
            }
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            if (row < kRows) {
                ++row;
                column = startColumn;
                setCell(row, column, QString());
            }
        } else if (c != QLatin1Char('\n')) {
            setCell(row, column, cell(row, column) + c);
        }
    }
    notify();
}

void PlateauView::clearBlock(int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) setCell(row, column, QString());
    notify();
}

void ResetPlateauView(PlateauView& view, PlateauTable& table, int route) {
    PlateauChart& c = view.chart(route);
    c.title.clear();
    c.valueAxisTitle = QCoreApplication::translate("WorkingPoint", "N[imp]");
    // Columns 1..3 and their colours are cleared whichever route is given, so resetting either
    // route empties the whole grid and table.
    for (int k = 1; k <= kPlateauSteps; ++k) {
        view.setCell(k, 0, QString::number(k));
        for (int column = 1; column <= 3; ++column) {
            view.setCell(k, column, QString());
            view.setBackground(k, column, kWhite);
        }
        c.labels[std::size_t(k)] = QString::number(plateauStepVoltage(k));
        // Counts become 0 rather than empty, so the counts series keeps a point at every row.
        c.series[1][std::size_t(k)] = 0.0f;
        c.series[2][std::size_t(k)].reset();
        c.series[3][std::size_t(k)].reset();
        for (int column = 1; column <= 3; ++column) table.at(k, column) = 0;
    }
    view.notify();
}

void MovePlateauScroll(PlateauView& view, ProgramState& state, int route, int position) {
    PlateauScrollBar& bar = view.scrollBar(route);
    std::int16_t& previous = route == 1 ? state.PlateauScroll1 : state.PlateauScroll2;
    bar.position = position;
    // If the stored position is beyond the bar's maximum, only the bar position changes: the old
    // marker stays and no voltage is taken.
    if (previous > bar.maximum) return;
    PlateauChart& c = view.chart(route);
    if (previous >= 1 && previous <= kPlateauSteps) c.series[3][std::size_t(previous)].reset();
    if (position < 1 || position > kPlateauSteps) return;
    // Column route+1 holds the route's counts and column 1 holds the voltage. For example, a step
    // whose voltage cell reads 1500 sets that route's HighVoltage to 1500.
    c.series[3][std::size_t(position)] = float(num::readNumber(view.cell(position, route + 1)));
    // The position is stored only when it is in 1..kPlateauSteps. After an out-of-range move the
    // old marker is already gone, but the stored row still names it.
    previous = std::int16_t(position);
    const QString voltage = view.cell(position, 1);
    c.title = QStringLiteral("U = ") + voltage + QStringLiteral(" [V] ");
    (route == 1 ? state.HighVoltage1 : state.HighVoltage2) = float(num::readNumber(voltage));
    view.notify();
}

void takeGridIntoTable(const PlateauView& view, PlateauTable& table) {
    for (int k = 1; k <= kPlateauSteps; ++k)
        for (int column = 1; column <= 3; ++column)
            table.at(k, column) = float(num::readNumber(view.cell(k, column)));
}

}  // namespace rad
