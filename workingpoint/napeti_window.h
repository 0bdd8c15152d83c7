#pragma once

// `Napeti` ("Meranie pracovného bodu"): the working-point window. It shows
// the session's PlateauView (grid, the charts of both routes, scroll bars,
// label strips) and forwards the toolbar, the grid's keys and the scroll
// bars to the working-point logic. Printing draws a chart on a landscape
// page through Qt's print support, after a preview.

#include "workingpoint/working_point_session.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QChart;
class QChartView;
class QLabel;
class QPainter;
class QPrinter;
class QRadioButton;
class QScrollBar;
class QTableView;
class QToolBar;

namespace rad {

class PlateauGridModel;

class NapetiWindow final : public QWidget {
    Q_OBJECT
public:
    // `hooks` gives the route choice, the service settings and the closing;
    // a route choice left empty shows "Voľba trasy" over this window.
    NapetiWindow(Context& ctx, PlateauTable& table, WorkingPointHooks hooks,
                 QWidget* parent = nullptr);
    ~NapetiWindow() override;

    WorkingPointSession& session() { return session_; }

    QToolBar* toolBar() const { return toolBar_; }
    // The toolbar button of a command, by its key ("start", "stop", ...).
    QAction* action(PlateauCommand command) const { return actions_[std::size_t(command)]; }
    QTableView* grid() const { return grid_; }
    QChartView* chartView(int route) const { return charts_[std::size_t(route)]; }
    QScrollBar* scrollBar(int route) const { return scrolls_[std::size_t(route)]; }
    QWidget* labelStrip(int route) const { return strips_[std::size_t(route)]; }
    QRadioButton* linButton() const { return lin_; }
    QRadioButton* logButton() const { return log_; }

    // The command of a toolbar button, as a click runs it.
    void run(PlateauCommand command);

    // "Tlač" uses this printer; without one, a printer of the window's own.
    std::function<QPrinter*()> printer;
    // Shows the print preview of the pages `paint` draws; replaced in tests.
    std::function<void(QPrinter&, const std::function<void(QPrinter&)>&)> preview;

    // Draws the chart of a route on the printer's page, landscape, at the top
    // left corner, the page less 1000 twips each way.
    void paintChart(int route, QPrinter& printer);
    // The same on any painter whose device has `dotsPerInch`, its origin at
    // the page's top left corner.
    void paintChartPage(int route, QPainter& painter, int pageWidthTwips, int pageHeightTwips,
                        int dotsPerInch);
    // The chart of a route as a picture on the clipboard.
    void copyChart(int route);

    // Ctrl+X closes the window.
    static constexpr const char* kCloseShortcut = "Ctrl+X";

private:
    void build();
    void refresh();
    void refreshChart(int route);
    // A chart of the window's make: three series (counts, fitted line, the
    // working point's marker), steps across and a linear value axis.
    static QChart* makeChart();
    static void setVerticalAxis(QChart* chart, bool logarithmic);
    // Shows the route's PlateauChart in `chart`.
    void fillChart(QChart* chart, int route) const;
    void setLogarithmic(bool on);
    void printCharts();
    void onScroll(int route, int position);
    bool gridKey(int key, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Context& ctx_;
    WorkingPointSession session_;
    PlateauGridModel* model_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::array<QAction*, 10> actions_{};
    QTableView* grid_ = nullptr;
    std::array<QChartView*, 3> charts_{};
    std::array<QScrollBar*, 3> scrolls_{};
    std::array<QWidget*, 3> strips_{};
    std::array<std::array<QLabel*, 3>, 3> stripLabels_{};
    QRadioButton* lin_ = nullptr;
    QRadioButton* log_ = nullptr;
    bool refreshing_ = false;
    std::unique_ptr<QPrinter> ownPrinter_;
};

}  // namespace rad
