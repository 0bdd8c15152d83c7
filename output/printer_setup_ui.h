#pragma once

// The one printer setup of a running program. Every print uses it: the
// results print (`Form3` and its printer picture), the main window's
// "&Voĺba tlačiarne", the plateau charts' print and the sample labels. The
// printer, paper and margins chosen once stay for the next print until the
// program ends.
//
//   PrinterSetup& setup = ...;            // owned by the program, one for all
//   setup.showSetupDialog(parent);         // "&Voĺba tlačiarne"
//   QPrinter& p = setup.landscapePrinter(); // then QPainter on p, or a preview of p

#include <memory>

class QPrinter;
class QWidget;

namespace rad {

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // The printer as last set up: the system's default printer until the
    // operator chooses another (or a PDF file when the system has none).
    QPrinter& printer();
    // The same printer turned to landscape, as the results and the plateau charts want it.
    QPrinter& landscapePrinter();
    // The same printer turned to portrait, as the sample labels want it.
    QPrinter& portraitPrinter();

    // The system's printer setup: printer, its properties, paper and margins.
    // Nothing is printed. False when the operator cancels.
    bool showSetupDialog(QWidget* parent);

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace rad
