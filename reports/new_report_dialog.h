#pragma once

// "Nový protokol": the evaluated samples to report, with their customers, the
// language of the report (independent of the windows' language), whether
// the customer asked for a statement of conformity with a limit, and the
// deviations from the method. A draft made again ("Zostaviť znova") shows
// its own samples, fixed, and the options it had. The book makes the draft;
// a refusal (say, samples of two customers) is shown and the dialog keeps
// what was chosen.

#include "core/result.h"
#include "reports/report_book.h"
#include "reports/report_list_rules.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

namespace rad {

struct Context;

class NewReportDialog final : public QDialog {
    Q_OBJECT
public:
    using Make = std::function<Result<reports::ReportRecord>(const reports::NewReport&)>;

    // `remaking`: the draft made again; none for a new one.
    NewReportDialog(Context& ctx, std::vector<reports::OfferedSample> offered,
                    const QStringList& preticked, const reports::ReportRecord* remaking, Make make,
                    QWidget* parent = nullptr);

    // The draft made; none until "Zostaviť" succeeded.
    const std::optional<reports::ReportRecord>& made() const { return made_; }

    QStringList ticked() const;
    void tick(const QString& sample, bool on);
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QComboBox* languageBox() const { return language_; }
    QCheckBox* conformityBox() const { return conformity_; }
    QPlainTextEdit* deviationsField() const { return deviations_; }

private:
    void makeReport();

    Context& ctx_;
    std::vector<reports::OfferedSample> offered_;
    Make make_;
    std::optional<reports::ReportRecord> made_;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QComboBox* language_ = nullptr;
    QCheckBox* conformity_ = nullptr;
    QPlainTextEdit* deviations_ = nullptr;
};

}  // namespace rad
