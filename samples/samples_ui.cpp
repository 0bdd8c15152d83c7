/*
 * Contributes the reception and personnel commands to the Data menu and opens their child windows
 * on demand. Each window is made once, kept in a QPointer and deleted on close, so an open window
 * is only brought forward while a closed one is made anew at the next open. Without records in the
 * context both commands are disabled and both opens return null.
 */
#include "samples/samples_ui.h"

#include "core/context.h"
#include "core/mdi_child_ui.h"
#include "core/service_password_dialog.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

SamplesUi::SamplesUi(Context& ctx, CommandHost& host, Services services, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), services_(std::move(services)) {}

CommandEntries SamplesUi::commands() {
    CommandEntries entries;
    CommandEntry reception;
    reception.menu = {.menu = CommandMenu::Data,
                      .place = 7,
                      .caption = QT_TRANSLATE_NOOP("Commands", "&Príjem vzoriek")};
    // The menu ignores the returned window; only the side effect of opening matters here.
    reception.run = CommandEntry::work([this] { openReception(); });
    // Without records there is nowhere to keep samples.
    reception.enabled = ctx_.records != nullptr;
    entries.push_back(std::move(reception));

    CommandEntry personnel;
    personnel.menu = {.menu = CommandMenu::Data,
                      .place = 8,
                      .caption = QT_TRANSLATE_NOOP("Commands", "Per&sonál")};
    personnel.run = CommandEntry::work([this] { openPersonnel(); });
    personnel.enabled = ctx_.records != nullptr;
    entries.push_back(std::move(personnel));
    return entries;
}

void SamplesUi::bringForward(QWidget* window, QSize designed) {
    bringForwardInArea(*host_.mdiArea(), window, designed);
}

SampleReceptionWindow* SamplesUi::openReception() {
    if (!ctx_.records) return nullptr;
    if (!reception_) {
        reception_ = new SampleReceptionWindow(ctx_, services_.labels);
        reception_->setAttribute(Qt::WA_DeleteOnClose);
        // The maker is handed over only when present, so the window never holds an empty one.
        if (services_.newReport) reception_->setReportMaker(services_.newReport);
    }
    bringForward(reception_, reception_->designedSize());
    return reception_;
}

PersonnelWindow* SamplesUi::openPersonnel() {
    if (!ctx_.records) return nullptr;
    if (!personnel_) {
        // The personnel window gets the asker vstuptAsker builds on the host's dialog parent, and
        // the certificate fingerprinter, which may be empty.
        personnel_ =
            new PersonnelWindow(ctx_, vstuptAsker(host_.dialogParent()), services_.fingerprint);
        personnel_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(personnel_, personnel_->designedSize());
    return personnel_;
}

}  // namespace rad
