#pragma once

// The sample reception in the main window: "Príjem vzoriek" and "Personál"
// in the menu "&Data" open their child windows (one of each, brought forward
// when open already) at their designed size, as far as the main window's area
// allows.

#include "core/command_entry_ui.h"
#include "samples/person_dialog.h"
#include "samples/personnel_window.h"
#include "samples/sample_reception_window.h"

#include <QObject>
#include <QPointer>

namespace rad {

struct Context;

class SamplesUi final : public QObject {
    Q_OBJECT
public:
    // What the windows need from above the samples: the labels, and the
    // fingerprint of a certificate file (none: the field is shown only).
    struct Services {
        SampleReceptionWindow::Labels labels;
        PersonDialog::Fingerprinter fingerprint;
        // A new test report of these samples (none: the reception offers none).
        SampleReceptionWindow::ReportMaker newReport;
    };

    SamplesUi(Context& ctx, CommandHost& host, Services services, QObject* parent = nullptr);

    CommandEntries commands();

    SampleReceptionWindow* openReception();
    PersonnelWindow* openPersonnel();

    SampleReceptionWindow* reception() const { return reception_; }
    PersonnelWindow* personnel() const { return personnel_; }

private:
    void bringForward(QWidget* window, QSize designed);

    Context& ctx_;
    CommandHost& host_;
    Services services_;
    QPointer<SampleReceptionWindow> reception_;
    QPointer<PersonnelWindow> personnel_;
};

}  // namespace rad
