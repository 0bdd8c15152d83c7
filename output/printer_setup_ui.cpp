/*
 * Keeps one QPrinter for the life of the setup object. `landscapePrinter` and `portraitPrinter`
 * turn that same printer and return it, so each orientation lasts until the next call.
 * `showSetupDialog` edits the printer in place, through the system print dialog.
 */
#include "output/printer_setup_ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace rad {

// HighResolution makes the printer use its own resolution rather than the screen's, so twips map
// to the device's real dots.
PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

QPrinter& PrinterSetup::printer() { return *printer_; }

QPrinter& PrinterSetup::landscapePrinter() {
    // The orientation change stays on the shared printer after this call returns.
    printer_->setPageOrientation(QPageLayout::Landscape);
    return *printer_;
}

QPrinter& PrinterSetup::portraitPrinter() {
    printer_->setPageOrientation(QPageLayout::Portrait);
    return *printer_;
}

bool PrinterSetup::showSetupDialog(QWidget* parent) {
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(QCoreApplication::translate("Output", "Voľba tlačiarne"));
    // A setup chooses and keeps; it prints nothing, so its button says so.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Page range, selection and current page are switched off, since every print draws its whole
    // layout.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // A platform dialog may have no button box to find; the OK button then keeps its own text.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QCoreApplication::translate("Output", "&Ok"));
    }
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace rad
