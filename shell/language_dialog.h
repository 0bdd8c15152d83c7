#pragma once

// "Jazyk / Language": the language of the windows from the next start on,
// Slovak or English, each named in its own language.

#include "shell/ui_language.h"

#include <QDialog>

class QRadioButton;

namespace rad {

class LanguageDialog final : public QDialog {
    Q_OBJECT
public:
    LanguageDialog(UiLanguage current, QWidget* parent = nullptr);

    UiLanguage language() const;

private:
    QRadioButton* slovak_ = nullptr;
    QRadioButton* english_ = nullptr;
};

}  // namespace rad
