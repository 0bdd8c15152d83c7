#pragma once

// The form that registers a received sample or changes what reception may
// change of one: customer, the customer's reference, sampling point, when
// and by whom it was taken, when and by whom it was received, its condition,
// volume and container, the determination and a note. "Uložiť" hands it to
// the sample book; a refusal is shown (naming the field) and the form stays
// open with everything typed.

#include "samples/sample_book.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;

namespace rad {

struct Context;

class SampleDialog final : public QDialog {
    Q_OBJECT
public:
    // A new sample when `existing` is empty; its received time is now and
    // its receiver the operating-system user.
    SampleDialog(Context& ctx, samples::SampleBook& book, std::optional<samples::Sample> existing,
                 QWidget* parent = nullptr);

    // The sample as the store holds it after "Uložiť".
    const std::optional<samples::Sample>& saved() const { return saved_; }

    // Hands the fields to the book; true when it took them (the dialog is accepted).
    bool save();

    QComboBox* customerBox() const { return customer_; }
    QLineEdit* referenceField() const { return reference_; }
    QLineEdit* pointField() const { return point_; }
    QDateTimeEdit* sampledField() const { return sampled_; }
    QLineEdit* sampledByField() const { return sampledBy_; }
    QDateTimeEdit* receivedField() const { return received_; }
    QLineEdit* receivedByField() const { return receivedBy_; }
    QLineEdit* conditionField() const { return condition_; }
    QLineEdit* volumeField() const { return volume_; }
    QLineEdit* containerField() const { return container_; }
    QComboBox* determinationBox() const { return determination_; }
    QPlainTextEdit* noteField() const { return note_; }

private:
    Context& ctx_;
    samples::SampleBook& book_;
    std::optional<samples::Sample> existing_;
    std::optional<samples::Sample> saved_;
    QComboBox* customer_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QLineEdit* point_ = nullptr;
    QDateTimeEdit* sampled_ = nullptr;
    QLineEdit* sampledBy_ = nullptr;
    QDateTimeEdit* received_ = nullptr;
    QLineEdit* receivedBy_ = nullptr;
    QLineEdit* condition_ = nullptr;
    QLineEdit* volume_ = nullptr;
    QLineEdit* container_ = nullptr;
    QComboBox* determination_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

}  // namespace rad
