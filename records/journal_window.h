#pragma once

// "Denník zmien": the entries of the journal with the filters since/until
// (local dates), file and kind, one line per entry, and for the selected
// entry its whole summary and its old and new values: the changed cells of a
// save or an outside change, the old and new values of a calibration or a
// settings change, the details of any other entry. Kinds, summaries and
// column names are shown in the window's language; the filters and the
// store keep the kinds' names. A search runs on "Hľadať" (or Enter in the
// file field), not on each keystroke. "Export do CSV" writes the listed
// entries.

#include "records/cell_diff.h"
#include "records/journal_list.h"
#include "records/records_store.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTableWidget;

namespace rad {

struct Context;

class JournalWindow final : public QWidget {
    Q_OBJECT
public:
    explicit JournalWindow(Context& ctx, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Sets the filters to `query` and searches. With `only`, the history of
    // that row of the query's file.
    void showQuery(const records::JournalQuery& query,
                   const std::optional<records::RowRef>& only = std::nullopt);
    // Searches with the filters as they stand.
    void search();
    // The size that shows every column of the list, each summary whole.
    QSize designedSize() const;
    // Asks for a file and writes the listed entries as CSV; true when written.
    bool exportCsv();

    const std::vector<records::JournalLine>& lines() const { return lines_; }
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QTableWidget* cells() const { return cells_; }
    QTableWidget* values() const { return values_; }
    QLabel* summary() const { return summary_; }
    QPlainTextEdit* details() const { return details_; }
    QLabel* status() const { return status_; }

private:
    records::JournalQuery queryFromFields() const;
    void showEntry(int line);

    Context& ctx_;
    QCheckBox* sinceOn_ = nullptr;
    QDateEdit* since_ = nullptr;
    QCheckBox* untilOn_ = nullptr;
    QDateEdit* until_ = nullptr;
    QLineEdit* file_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLabel* rowLabel_ = nullptr;
    QPushButton* allRows_ = nullptr;
    QTableView* list_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableWidget* cells_ = nullptr;
    QTableWidget* values_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    QStackedWidget* entryView_ = nullptr;
    QLabel* status_ = nullptr;
    std::optional<records::RowRef> only_;
    std::vector<records::JournalLine> lines_;
};

}  // namespace rad
