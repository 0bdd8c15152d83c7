#pragma once

// "Príjem vzoriek": the samples the laboratory received, filtered by state,
// customer, received days and a text (any part of the ID, sampling point,
// customer's reference or note). From here a sample is registered ("Nová
// vzorka"), changed, rejected or cancelled with a reason, and its label
// printed or written to a PDF; "Zákazníci…" keeps the customers. What a
// button may do with the selected sample is decided in
// samples/reception_rules.h; the sample book refuses what is not sound.

#include "core/result.h"
#include "samples/sample_book.h"
#include "samples/sample_label.h"

#include <QWidget>

#include <functional>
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

class SampleReceptionWindow final : public QWidget {
    Q_OBJECT
public:
    // The labels stand above the samples: the one who opens the window gives
    // the printing and the writing of a label; a button without one is hidden.
    struct Labels {
        std::function<Status(const std::vector<samples::LabelContent>& labels, QWidget* parent)>
            print;
        std::function<Status(const samples::LabelContent& label, const QString& path)> write;
    };

    SampleReceptionWindow(Context& ctx, Labels labels, QWidget* parent = nullptr);
    ~SampleReceptionWindow() override;

    // Test reports stand above the samples: the one who opens the window
    // gives the new report of the selected samples ("Nový protokol"), which
    // says whether one was made; without it the button is hidden.
    using ReportMaker = std::function<bool(const QStringList& samples)>;
    void setReportMaker(ReportMaker maker);

    // Lists the samples the filter fields ask for.
    void search();
    // The size that shows every column and about fifteen rows.
    QSize designedSize() const;

    // The buttons' work; each returns whether it changed anything.
    bool newSample();
    bool changeSelected();
    bool rejectSelected();
    bool cancelSelected();
    bool printLabel();
    bool labelToPdf();
    void editCustomers();
    bool newReport();

    const std::vector<samples::Sample>& samples() const { return samples_; }
    const samples::Sample* selected() const;
    void select(int row);
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QComboBox* stateBox() const { return state_; }
    QComboBox* customerBox() const { return customer_; }
    QLineEdit* textField() const { return text_; }
    QCheckBox* fromOn() const { return fromOn_; }
    QDateEdit* fromField() const { return from_; }
    QCheckBox* toOn() const { return toOn_; }
    QDateEdit* toField() const { return to_; }
    QPushButton* button(const QString& name) const;

private:
    void refillCustomers();
    void updateButtons();
    void fitColumns();
    // Asks for the reason of a rejection or a cancellation; nothing when abandoned.
    std::optional<QString> askReason(const QString& title);
    bool finishRefusable(const Result<samples::Sample>& done, const QString& title);
    void reselect(const QString& id);
    samples::LabelContent labelOf(const samples::Sample& sample) const;

    Context& ctx_;
    samples::SampleBook book_;
    Labels labels_;
    ReportMaker reportMaker_;
    std::vector<samples::Sample> samples_;
    std::vector<samples::Customer> customers_;
    QComboBox* state_ = nullptr;
    QComboBox* customer_ = nullptr;
    QLineEdit* text_ = nullptr;
    QCheckBox* fromOn_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* toOn_ = nullptr;
    QDateEdit* to_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace rad
