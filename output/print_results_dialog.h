#pragma once

// `Form3` ("Tlač výsledkov"): the printer picture opens the printer setup;
// "Trasa &1", "Trasa &2" and "&Trasa 1 a 2" show the print preview of the
// chosen tables, whose print button offers every printer of the system and a
// PDF file; "&Zavrieť" closes. Only a print that succeeded is reported as
// done; a failed one gives one message; a cancelled one says nothing.

#include "output/print_layout.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

namespace rad {

struct Context;
class PrinterSetup;

namespace printtexts {
QString caption();              // "Tlač výsledkov"
QString label();                // "Tlač výsledkov meraní"
QString buttonText(int index);  // `MyButton1`(0..3)
QString printedText();          // "Výsledky jsou vytištěny."
QString failedText(const QString& reason);
}  // namespace printtexts

class PrintResultsDialog final : public QDialog {
    Q_OBJECT
public:
    // Shows the pages `paint` draws on `printer` and lets the operator print
    // them; true when they were sent to a printer or a file.
    using Previewer = std::function<bool(QPrinter& printer, QWidget* parent,
                                         const std::function<void(QPrinter&)>& paint)>;

    // `caption`: the heading printed at the top of page 1, the caption that
    // names the results file (resultsPrintHeading).
    PrintResultsDialog(Context& ctx, PrinterSetup& setup, QString caption,
                       QWidget* parent = nullptr);

    void setPreviewer(Previewer previewer) { previewer_ = std::move(previewer); }

    QLabel* label() const { return label_; }
    // `Picture1`.
    QToolButton* printerPicture() const { return picture_; }
    // `MyButton1`(0..3).
    QPushButton* button(int index) const { return buttons_.at(size_t(index)); }

    // What the route buttons do.
    void printRoutes(PrintRoutes routes);

private:
    Context& ctx_;
    PrinterSetup& setup_;
    QString caption_;
    Previewer previewer_;
    QLabel* label_ = nullptr;
    QToolButton* picture_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
};

// The print preview dialog of the toolkit.
bool previewAndPrint(QPrinter& printer, QWidget* parent,
                     const std::function<void(QPrinter&)>& paint);

// "&Tlač výsledkov" and toolbar "tisk": `Form3`, modal.
void showPrintResultsDialog(Context& ctx, PrinterSetup& setup, const QString& caption,
                            QWidget* parent);

}  // namespace rad
