#pragma once

// The "ISO 11929" view of one sample row: every quantity of the
// characteristic limits beside the formula it comes from and its inputs, the
// verdict, and "Report", which prints the row's page or saves it as PDF.
// What it shows comes from iso11929_sheet; it reads the row and
// iso11929.cfg once, when it opens, and changes neither.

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

    // "Report": the page to the printer (a print dialog first) or to a PDF file.
    void printReport();
    // Saves the page as PDF at `path`; tells the operator when it cannot.
    bool saveReport(const QString& path);
    // Asks for a file name and saves the page there.
    void saveReportAs();

private:
    void fill();
    QString dateText() const;

    Context& ctx_;
    iso11929::Sheet sheet_;
    QTableWidget* grid_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* report_ = nullptr;
};

}  // namespace rad
