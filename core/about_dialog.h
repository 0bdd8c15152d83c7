#pragma once

// `frmAbout`: the program's title, version, credit line, mail link, copying
// warning and the program folder in use.

#include "core/variant.h"

#include <QDialog>

namespace rad {

class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const Variant& variant, const QString& programFolder, QWidget* parent = nullptr);
};

// "Verze: 7.2.0"
QString versionText();

}  // namespace rad
