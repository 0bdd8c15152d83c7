#pragma once

// `frm_port` ("Nastavenie komunikácie"): the operator picks the analyser's
// port, or none; the line settings are shown but fixed.

#include <QDialog>

class QComboBox;
class QLabel;

namespace rad {

struct Context;
class Analyser;

class PortDialog final : public QDialog {
    Q_OBJECT
public:
    PortDialog(Context& ctx, Analyser& analyser, QWidget* parent = nullptr);

    QComboBox* portList() const { return cboPort_; }
    QLabel* deviceLabel() const { return device_; }
    // "&Ok": closes the dialog, stores the port and checks the link.
    void acceptChoice();

private:
    Context& ctx_;
    Analyser& analyser_;
    QComboBox* cboPort_;
    QLabel* device_;
};

}  // namespace rad
