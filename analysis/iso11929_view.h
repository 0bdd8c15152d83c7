#pragma once

// The "ISO 11929" view of one sample row: every quantity of the
// characteristic limits beside the formula it comes from and its inputs, the
// verdict, and "Protokol", which prints the row's page or saves it as PDF.
// What it shows comes from iso11929_sheet. It changes neither the row nor
// iso11929.cfg, and follows both while it is open: it reads them again when
// it is activated or shown and shows the new sheet when it differs.

#include "analysis/iso11929_sheet.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rad {

struct Context;

class Iso11929View final : public QWidget {
    Q_OBJECT
public:
    Iso11929View(Context& ctx, int route, int row, QWidget* parent = nullptr);

    const iso11929::Sheet& sheet() const { return sheet_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* verdict() const { return verdict_; }
    QPushButton* reportButton() const { return report_; }
    QPushButton* closeButton() const { return close_; }

    // Reads iso11929.cfg and the row again; shows them when the sheet changed.
    void refresh();

    // Wide enough for every column, high enough for the rows (within reason).
    QSize sizeHint() const override;

    // "Protokol": the page to the printer (a print dialog first) or to a PDF file.
    void printReport();
    // Saves the page as PDF at `path`; tells the operator when it cannot.
    bool saveReport(const QString& path);
    // Asks for a file name and saves the page there.
    void saveReportAs();

private:
    iso11929::Sheet computeSheet();
    void fill();
    void closeWindow();
    QString dateText() const;

    Context& ctx_;
    int route_;
    int row_;
    iso11929::Sheet sheet_;
    // The settings problem last told, so that a refresh does not tell it again.
    QString toldProblem_;
    QTableWidget* grid_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* report_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace rad
