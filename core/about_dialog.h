#pragma once

// `frmAbout`: the program's title, version, credit line, the laboratory's
// contact (when the build names one), copying warning and the program folder
// in use.

#include "core/variant.h"

#include <QDialog>

namespace rad {

class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    // With the contact the build was configured with (RADLAB_CONTACT).
    AboutDialog(const Variant& variant, const QString& programFolder, QWidget* parent = nullptr);
    AboutDialog(const Variant& variant, const QString& programFolder, const QString& contact,
                QWidget* parent = nullptr);
};

// The contact named at configuration (cmake -DRADLAB_CONTACT=...); empty when none.
QString buildContact();
// The contact line as rich text: a mail address becomes a mail link; empty
// when there is no contact, and then the box has no contact line.
QString contactLink(const QString& contact);

// "Verze: 7.2.0"
QString versionText();

}  // namespace rad
