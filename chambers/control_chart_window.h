#pragma once

// "Regulačný diagram": the Shewhart chart of one chamber's efficiency record
// (and, where the program keeps one, its background record). The points are
// joined by a line, the centre, warning (±2σ) and action (±3σ) lines are
// drawn when the baseline has at least 5 entries, points beyond the action
// limits are marked red, points beyond the warning limits or completing a
// Western Electric rule orange (as the list colours them), and the list on
// the right names each point with its marks. The operator freezes the
// baseline (first and last entry) here; it is kept in kontrola.cfg. The
// chart follows new record entries and baselines while it is open: it reads
// them again when it is activated or shown and its files have changed.

#include "chambers/chamber_control.h"

#include <QWidget>

class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QListWidget;
class QPushButton;
class QScatterSeries;
class QSpinBox;

namespace rad {

struct Context;

class ControlChartWindow final : public QWidget {
    Q_OBJECT
public:
    // `name`: the chamber's registry name.
    ControlChartWindow(Context& ctx, const QString& name, QWidget* parent = nullptr);

    const ChamberChart& chart() const { return chart_; }
    control::Kind kind() const { return kind_; }
    void setKind(control::Kind kind);

    QComboBox* kindBox() const { return kindBox_; }
    QListWidget* list() const { return list_; }
    QLabel* notes() const { return notes_; }
    QChartView* chartView() const { return chartView_; }
    QLineSeries* points() const { return points_; }
    // The points beyond the action limits (red) and the other marked ones (orange).
    QScatterSeries* actionMarks() const { return actionMarks_; }
    QScatterSeries* warningMarks() const { return warningMarks_; }
    QSpinBox* firstBox() const { return first_; }
    QSpinBox* lastBox() const { return last_; }
    QPushButton* freezeButton() const { return freeze_; }
    QPushButton* dropButton() const { return drop_; }
    // The limit lines drawn: 0 without limits, else 5.
    int limitLines() const;

    // "Zmraziť základ": the entries in the two boxes become the baseline.
    void freezeBaseline();
    // "Zrušiť základ".
    void dropBaseline();
    // Reads the record and kontrola.cfg again and redraws.
    void reload();
    // reload() when the record or kontrola.cfg changed since the last reading.
    void refresh();

signals:
    // kontrola.cfg was written with a new or dropped baseline.
    void baselineChanged();

private:
    void draw();
    void closeWindow();
    void keepNotesBesideTheChart();

    Context& ctx_;
    QString name_;
    control::Kind kind_ = control::Kind::Efficiency;
    ChamberChart chart_;
    QComboBox* kindBox_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* notes_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLineSeries* points_ = nullptr;
    QScatterSeries* actionMarks_ = nullptr;
    QScatterSeries* warningMarks_ = nullptr;
    QString stamp_;  // of the files last read
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QPushButton* freeze_ = nullptr;
    QPushButton* drop_ = nullptr;
};

}  // namespace rad
