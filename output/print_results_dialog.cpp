/*
 * Builds the `Form3` dialog and runs a results print from it. The constructor creates the heading,
 * a printer picture that opens the shared printer setup, and four buttons: the first three call
 * `printRoutes` with their index as a `PrintRoutes` value, and the fourth rejects the dialog.
 * `printRoutes` takes the shared printer in landscape and gives `previewer_` a paint callback. The
 * callback lays out the chosen tables for whatever device it receives and keeps the outcome of
 * painting. `previewer_` defaults to `previewAndPrint`, the toolkit's print preview, and
 * `setPreviewer` can replace it. After the preview, a cancel stays silent, a failure shows a
 * warning, and a success closes the dialog and reports it.
 */
#include "output/print_results_dialog.h"

#include "core/window_title_ui.h"

#include "core/context.h"
#include "output/print_painter_ui.h"
#include "output/printer_setup_ui.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace rad {

namespace printtexts {

QString caption() { return QCoreApplication::translate("Output", "Tlač výsledkov"); }
QString label() { return QCoreApplication::translate("Output", "Tlač výsledkov meraní"); }

// Indexes 0 to 2 give the route buttons, in the order of the `PrintRoutes` values; any other index
// gives the close button's text.
QString buttonText(int index) {
    switch (index) {
        case 0:
            return QCoreApplication::translate("Output", "Trasa &1");
        case 1:
            return QCoreApplication::translate("Output", "Trasa &2");
        case 2:
            return QCoreApplication::translate("Output", "&Trasa 1 a 2");
        default:
            return QCoreApplication::translate("Output", "&Zavrieť");
    }
}

QString printedText() { return QCoreApplication::translate("Output", "Výsledky jsou vytištěny."); }

// The reason goes in parentheses on a second line.
QString failedText(const QString& reason) {
    return QCoreApplication::translate("Output", "Výsledky sa nepodarilo vytlačiť.\n(%1)")
        .arg(reason);
}

}  // namespace printtexts

namespace {

// A small printer: body, paper fed in at the top, paper out at the front.
QPixmap printerPixmap() {
    // The pixmap is 48 by 48, the icon size set on the picture button, so the icon is not
    // rescaled.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 4, 20, 14));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(4, 16, 40, 18), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 28, 24, 16));
    p.drawLine(QPointF(16, 34), QPointF(32, 34));
    p.drawLine(QPointF(16, 38), QPointF(28, 38));
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QPointF(38, 21), 1.8, 1.8);
    return pixmap;
}

}  // namespace

PrintResultsDialog::PrintResultsDialog(Context& ctx, PrinterSetup& setup, QString caption,
                                       QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      setup_(setup),
      caption_(std::move(caption)),
      previewer_(previewAndPrint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(printtexts::caption());
    setModal(true);

    label_ = new QLabel(printtexts::label(), this);
    label_->setObjectName(QStringLiteral("Label1"));
    QFont big = label_->font();
    big.setPointSize(24);
    label_->setFont(big);

    picture_ = new QToolButton(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setIcon(QIcon(printerPixmap()));
    picture_->setIconSize(QSize(48, 48));
    picture_->setAutoRaise(true);
    picture_->setToolTip(QCoreApplication::translate("Output", "Voľba tlačiarne"));
    // The setup dialog changes the same printer that `printRoutes` uses, so the next print follows
    // what is chosen here.
    connect(picture_, &QToolButton::clicked, this, [this] { setup_.showSetupDialog(this); });

    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addWidget(label_, 1);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(printtexts::buttonText(i), this);
        b->setObjectName(QStringLiteral("MyButton1_%1").arg(i));
        // With autoDefault off, no button becomes the default when it gets focus, so Enter does
        // not start a print or close the dialog.
        b->setAutoDefault(false);
        buttons_[size_t(i)] = b;
        row->addWidget(b);
        if (i == 3) {
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
        } else {
            // `i` of 0 to 2 equals the numeric value of Route1, Route2 and Both.
            connect(b, &QPushButton::clicked, this, [this, i] { printRoutes(PrintRoutes(i)); });
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    // The dialog takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(*this);
}

void PrintResultsDialog::printRoutes(PrintRoutes routes) {
    // The orientation is set again on every print, because the labels turn the same printer to
    // portrait.
    QPrinter& printer = setup_.landscapePrinter();
    // `outcome` stays Ok unless paint runs and fails. The preview may call paint several times,
    // and only the last call's status remains.
    Status outcome = Ok{};
    const auto paint = [&](QPrinter& device) {
        // The layout follows the page of the printer chosen in the print dialog.
        const PrintDocument document =
            layoutResultsPrint(ctx_.table1, ctx_.table2, routes, caption_, printAreaOf(device),
                               resultsPrintRecordsLine(ctx_));
        outcome = paintPrintDocument(device, document);
    };
    // Cancelled: nothing printed, nothing to say.
    if (!previewer_(printer, this, paint)) return;
    // The previewer returned true but the last painting failed.
    if (!outcome) {
        ctx_.op.message({.text = printtexts::failedText(outcome.error().message),
                         .title = QCoreApplication::translate("Output", "Pozor"),
                         .icon = Icon::Exclamation});
        return;
    }
    // accept hides the dialog before the message shows, so the message does not appear on top of
    // it.
    accept();
    ctx_.op.message({.text = printtexts::printedText(),
                     .title = QCoreApplication::translate("Output", "Upozornenie"),
                     .icon = Icon::Information});
}

bool previewAndPrint(QPrinter& printer, QWidget* parent,
                     const std::function<void(QPrinter&)>& paint) {
    // The preview is bound to the shared printer. It emits paintRequested whenever it needs pages,
    // both for the preview and for the actual print.
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(printtexts::caption());
    // `paint` is captured by reference; it outlives the preview, which ends with this call.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* device) { paint(*device); });
    preview.resize(1100, 800);
    return preview.exec() == QDialog::Accepted;
}

void showPrintResultsDialog(Context& ctx, PrinterSetup& setup, const QString& caption,
                            QWidget* parent) {
    // The dialog lives on the stack and exec blocks until it is closed.
    PrintResultsDialog dialog(ctx, setup, caption, parent);
    dialog.exec();
}

}  // namespace rad
