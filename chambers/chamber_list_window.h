#pragma once

// `datab`, the chamber list window: the chamber list's grid in a table view,
// its in-place editor and its buttons. It shows the state of ChamberList and
// forwards every act to it; the messages go through the context's operator.

#include "chambers/chamber_list.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QWidget>

#include <map>

class QLineEdit;
class QPushButton;
class QTableView;

namespace rad {

struct Context;

// The grid of a ChamberList as a table model: the header row becomes the
// horizontal header, the row-number column stays column 0.
class ChamberListModel final : public QAbstractTableModel {
public:
    explicit ChamberListModel(ChamberList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The model row of a grid row and back (grid row 0 is the header).
    static int modelRow(int gridRow) { return gridRow - 1; }
    static int gridRow(int modelRow) { return modelRow + 1; }

    // The column after the list's own: "Kontrola", the control-chart verdict
    // of each chamber's last entry. It is shown, never edited or saved.
    static constexpr int kControlColumn = ChamberList::kColumns;
    // The texts of that column by model row; rows beyond them are empty.
    void setControlTexts(QStringList texts);

private:
    ChamberList& list_;
    QStringList controlTexts_;
};

class ChamberListWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ChamberListWindow(Context& ctx, QWidget* parent = nullptr);

    ChamberList& list() { return list_; }
    ChamberListModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }
    QPushButton* button(ListButton button) const { return buttons_.at(button); }
    QPushButton* controlChartButton() const { return controlChart_; }

    // Reads the verdicts of the "Kontrola" column again (after a baseline changed).
    void refreshControlColumn();
    // The same, when a record file or kontrola.cfg changed since the last reading
    // (the window does so itself whenever it is activated or shown again).
    void refreshControlColumnIfChanged();

signals:
    // The registry was saved with new values: the chamber pick lists refill.
    void chambersChanged();
    void efficiencyHistoryRequested(const QString& path, const QString& caption);
    void backgroundHistoryRequested(const QString& path, const QString& caption);
    // "Regulačný diagram": the control chart of the chamber of the current row.
    void controlChartRequested(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyGridGeometry();
    void press(ListButton button);
    void showState();
    void placeEditor();
    void closeWindow();
    void centreOnScreen();
    QString controlStamp() const;

    Context& ctx_;
    ChamberList list_;
    ChamberListModel* model_ = nullptr;
    QPushButton* controlChart_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    std::map<ListButton, QPushButton*> buttons_;
    bool wasEditing_ = false;
    bool syncingCurrent_ = false;
    bool centred_ = false;
    QString controlStamp_;  // of the files the "Kontrola" column was read from
};

}  // namespace rad
