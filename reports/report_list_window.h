#pragma once

// "Protokoly o skúškach": the test reports of the folder, filtered by state,
// customer and day, and the steps of a report's life: a new draft from
// evaluated samples, its preview, the draft made again, the review, the
// issue with the approver's signing key, and an amendment of an issued one.
// What a button may do is decided in reports/report_list_rules.h by the
// selected report and the authorisations of the person of this login; the
// report book refuses what is not sound and the window shows its words.

#include "core/result.h"
#include "reports/report_book.h"
#include "reports/report_list_rules.h"
#include "samples/sample_book.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace rad {

struct Context;
class ReportPreviewWindow;

class ReportListWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows a preview window where the programs keep their child windows, at
    // its designed size; none: a window of its own.
    using ShowWindow = std::function<void(QWidget* window, QSize designed)>;

    explicit ReportListWindow(Context& ctx, ShowWindow show = {}, QWidget* parent = nullptr);
    ~ReportListWindow() override;

    // Lists the reports the filter fields ask for; reads again who is at the desk.
    void search();
    // The size that shows every column and about fifteen rows.
    QSize designedSize() const;

    // The buttons' work; each returns whether it changed anything (the
    // preview: the window it shows, or none).
    bool newReport(const QStringList& preticked = {});
    ReportPreviewWindow* previewSelected();
    bool remakeSelected();
    bool reviewSelected();
    bool issueSelected();
    bool amendSelected();

    const std::vector<reports::ReportRecord>& reports() const { return reports_; }
    const reports::ReportRecord* selected() const;
    void select(int row);
    // Selects the report `id` when it is listed.
    void reselect(const QString& id);
    reports::DeskRoles roles() const { return roles_; }
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QComboBox* stateBox() const { return state_; }
    QLineEdit* customerField() const { return customer_; }
    QCheckBox* fromOn() const { return fromOn_; }
    QDateEdit* fromField() const { return from_; }
    QCheckBox* toOn() const { return toOn_; }
    QDateEdit* toField() const { return to_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* button(const QString& name) const;

private:
    void updateButtons();
    void fitColumns();
    // The book with the folder's report setup as it is now; none (said to
    // the person) when the setup cannot be read.
    reports::ReportBook* bookForStep(const QString& title);
    bool askReport(const reports::ReportRecord* remaking, const QStringList& preticked);
    bool finishStep(const Result<reports::ReportRecord>& done, const QString& title,
                    const QString& id);
    ReportPreviewWindow* preview(const reports::ReportRecord& report);

    Context& ctx_;
    ShowWindow show_;
    samples::SampleBook samples_;
    std::optional<reports::ReportBook> book_;
    std::vector<reports::ReportRecord> reports_;
    reports::DeskRoles roles_;
    std::map<QString, QPointer<ReportPreviewWindow>> previews_;
    QComboBox* state_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QCheckBox* fromOn_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* toOn_ = nullptr;
    QDateEdit* to_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace rad
