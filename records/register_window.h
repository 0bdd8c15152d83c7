#pragma once

// "Register výsledkov": the register's rows found by text (any part of the
// sample code or the description, ignoring case), kind, chamber and dates.
// Kind and chamber are pick lists (the row kinds, the chambers of the
// registry and of the rows listed) that also take typed text, ignoring case.
// A search runs on "Hľadať" (or Enter in a field). While the window is open
// it follows the records: when it is activated or shown again and the
// records have been written since, it runs its last search again. A
// double-click on a row asks for its results file to be opened at that row.
// The list exports to CSV and to an .xlsx workbook.

#include "core/result.h"
#include "records/records_store.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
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

    // The chamber names of the registry, for the chamber pick list.
    using NameList = std::function<QStringList()>;

    RegisterWindow(Context& ctx, XlsxWriter writeXlsx, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    void setChamberNames(NameList names);

    // Searches with the fields as they stand.
    void search();
    // Runs the last search again when the records have been written since.
    void refresh();
    // The size that shows every column of the list and about twenty rows.
    QSize designedSize() const;
    bool exportCsv();
    bool exportXlsx();

    const std::vector<records::RegisterRow>& rows() const { return rows_; }
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QLabel* status() const { return status_; }
    QComboBox* kindBox() const { return kind_; }
    QComboBox* chamberBox() const { return chamber_; }

signals:
    // A row was double-clicked: its results file, route and row.
    void openRequested(const QString& file, int route, int row);

private:
    records::RegisterQuery queryFromFields() const;
    void run(const records::RegisterQuery& query);
    void refillPickLists();
    // Each column as wide as its contents, free texts up to a limit.
    void fitColumns();
    // What the records have written so far: each station's last sequence
    // number; empty when they cannot be read.
    QString recordsStamp() const;

    Context& ctx_;
    XlsxWriter writeXlsx_;
    QLineEdit* text_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* chamber_ = nullptr;
    NameList chamberNames_;
    QCheckBox* fromOn_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* toOn_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableView* list_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<records::RegisterRow> rows_;
    std::optional<records::RegisterQuery> lastQuery_;
    QString stamp_;
};

}  // namespace rad
