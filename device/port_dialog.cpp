/*
 * Builds the port settings dialog. It holds a port list whose selection shows the device behind it
 * in a label, four disabled lists for the fixed line settings, and Ok and Close buttons. All lists
 * and their selected indices come from LoadPropertySettings. Ok closes the dialog and then passes
 * the chosen index to acceptPortSettings. Close and Esc only reject, without calling it.
 */
#include "device/port_dialog.h"

#include "core/context.h"
#include "core/window_title_ui.h"
#include "device/port_settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

namespace {

QComboBox* fixedList(const QString& name, const QStringList& entries, int selected,
                     QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    // The selection is applied while the list is still enabled; disabling it afterwards keeps the
    // shown value.
    box->setCurrentIndex(selected);
    // The line settings the analyser speaks are fixed.
    box->setEnabled(false);
    return box;
}

}  // namespace

PortDialog::PortDialog(Context& ctx, Analyser& analyser, QWidget* parent)
    : QDialog(parent), ctx_(ctx), analyser_(analyser) {
    setObjectName(QStringLiteral("frm_port"));
    setWindowTitle(QCoreApplication::translate("Device", "Nastavenie komunikácie"));
    const PortDialogLists lists = LoadPropertySettings(ctx);

    cboPort_ = new QComboBox(this);
    cboPort_->setObjectName(QStringLiteral("cboPort"));
    cboPort_->addItems(lists.ports);
    cboPort_->setCurrentIndex(lists.portIndex);
    device_ = new QLabel(this);
    device_->setObjectName(QStringLiteral("devicePath"));
    // The label is filled for the initial index by hand, because the index was set before this
    // connection existed.
    const auto showDevice = [this](int index) { device_->setText(portDeviceLabel(ctx_, index)); };
    connect(cboPort_, &QComboBox::currentIndexChanged, this, showDevice);
    showDevice(lists.portIndex);

    auto* form = new QFormLayout;
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(cboPort_);
    // Stretch factor 1 gives the device path the row's spare width, so the port list keeps its own
    // size.
    portRow->addWidget(device_, 1);
    form->addRow(QCoreApplication::translate("Device", "Port:"), portRow);
    form->addRow(QCoreApplication::translate("Device", "Rýchlosť:"),
                 fixedList(QStringLiteral("cboSpeed"), lists.speeds, lists.speedIndex, this));
    form->addRow(
        QCoreApplication::translate("Device", "Dátové bity:"),
        fixedList(QStringLiteral("cboDataBits"), lists.dataBits, lists.dataBitsIndex, this));
    form->addRow(QCoreApplication::translate("Device", "Parita:"),
                 fixedList(QStringLiteral("cboParity"), lists.parities, lists.parityIndex, this));
    form->addRow(
        QCoreApplication::translate("Device", "Stop bity:"),
        fixedList(QStringLiteral("cboStopBits"), lists.stopBits, lists.stopBitsIndex, this));

    auto* ok = new QPushButton(QCoreApplication::translate("Device", "&Ok"), this);
    ok->setObjectName(QStringLiteral("MyButton3"));
    // As the default button, Ok is what Enter in the dialog triggers.
    ok->setDefault(true);
    auto* close = new QPushButton(QCoreApplication::translate("Device", "&Zavrieť"), this);
    close->setObjectName(QStringLiteral("MyButton4"));
    connect(ok, &QPushButton::clicked, this, &PortDialog::acceptChoice);
    // Esc anywhere rejects the dialog as well.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Laid out for its lists alone, the dialog would elide its title.
    keepTitleWhole(*this);
}

void PortDialog::acceptChoice() {
    const int index = cboPort_->currentIndex();
    // The dialog closes before the check, which may ask the operator.
    accept();
    // acceptPortSettings receives the list position the operator picked, read before the dialog
    // closed.
    acceptPortSettings(ctx_, analyser_, index);
}

}  // namespace rad
