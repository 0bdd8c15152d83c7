#include "shell/language_dialog.h"

#include "core/window_title_ui.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rad {

LanguageDialog::LanguageDialog(UiLanguage current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LanguageDialog"));
    // Both languages at once, whichever is in force: not translated.
    setWindowTitle(QStringLiteral("Jazyk / Language"));  // both languages, not translated
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    slovak_ = new QRadioButton(QStringLiteral("Slovenčina"), this);  // its own name, not translated
    slovak_->setObjectName(QStringLiteral("slovak"));
    english_ = new QRadioButton(QStringLiteral("English"), this);  // its own name, not translated
    english_->setObjectName(QStringLiteral("english"));
    (current == UiLanguage::English ? english_ : slovak_)->setChecked(true);
    layout->addWidget(slovak_);
    layout->addWidget(english_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    keepTitleWhole(*this);
}

UiLanguage LanguageDialog::language() const {
    return english_->isChecked() ? UiLanguage::English : UiLanguage::Slovak;
}

}  // namespace rad
