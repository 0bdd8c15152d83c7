#pragma once

// The history windows of a chamber: `graf_u` (efficiencies, "Hodnoty
// účinnosti : " + name) and `graf_p` (background rates, "Hodnoty pozadi : " +
// name). The list `list` on the right holds every entry of the record file;
// the bar chart `GRAF` shows 20 of them and follows the line selected in the
// list. Any key closes the window. What is shown comes from HistoryChart.

#include "chambers/history_chart.h"

#include <QWidget>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QListView;
class QScrollBar;
class QStringListModel;
class QValueAxis;

namespace rad {

struct Context;

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Efficiency, Background };

    // Reads the record file at `path` at once; a read problem is shown through
    // ctx.op and the entries read before it are shown.
    HistoryWindow(Context& ctx, Kind kind, const QString& path, const QString& caption,
                  QWidget* parent = nullptr);

    const HistoryChart& chart() const { return chart_; }
    QListView* list() const { return list_; }
    QChartView* chartView() const { return chartView_; }
    QBarSet* bars() const { return bars_; }
    QBarCategoryAxis* labels() const { return labels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildChart();
    void showRows();
    void lineSelected(int line);
    void placeAtTop();
    void closeWindow();

    HistoryChart chart_;
    QListView* list_ = nullptr;
    QStringListModel* lines_ = nullptr;
    QChartView* chartView_ = nullptr;
    QBarSet* bars_ = nullptr;
    QBarCategoryAxis* labels_ = nullptr;
    QValueAxis* values_ = nullptr;
    QScrollBar* posun_ = nullptr;
    bool placed_ = false;
};

}  // namespace rad
