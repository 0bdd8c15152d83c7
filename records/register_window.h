#pragma once

// "Register výsledkov": the register's rows found by text (any part of the
// sample code or the description, ignoring case), kind, chamber and dates.
// A search runs on "Hľadať" (or Enter in a field). A double-click on a row
// asks for its results file to be opened at that row. The list exports to
// CSV and to an .xlsx workbook.

#include "core/result.h"
#include "records/records_store.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace rad {

struct Context;

class RegisterWindow final : public QWidget {
    Q_OBJECT
public:
    // Writes the rows as an .xlsx workbook to a path; the workbook writer
    // stands above the records, so the one who opens the window gives it.
    using XlsxWriter =
        std::function<Status(const QString& path, const std::vector<records::RegisterRow>& rows)>;

    RegisterWindow(Context& ctx, XlsxWriter writeXlsx, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    void search();
    bool exportCsv();
    bool exportXlsx();

    const std::vector<records::RegisterRow>& rows() const { return rows_; }
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QLabel* status() const { return status_; }

signals:
    // A row was double-clicked: its results file, route and row.
    void openRequested(const QString& file, int route, int row);

private:
    records::RegisterQuery queryFromFields() const;

    Context& ctx_;
    XlsxWriter writeXlsx_;
    QLineEdit* text_ = nullptr;
    QLineEdit* kind_ = nullptr;
    QLineEdit* chamber_ = nullptr;
    QCheckBox* fromOn_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* toOn_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableView* list_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<records::RegisterRow> rows_;
};

}  // namespace rad
