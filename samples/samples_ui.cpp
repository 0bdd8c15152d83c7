#include "samples/samples_ui.h"

#include "core/context.h"
#include "core/service_password_dialog.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace rad {

SamplesUi::SamplesUi(Context& ctx, CommandHost& host, Services services, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), services_(std::move(services)) {}

CommandEntries SamplesUi::commands() {
    CommandEntries entries;
    CommandEntry reception;
    reception.menu = {.menu = CommandMenu::Data,
                      .place = 7,
                      .caption = QT_TRANSLATE_NOOP("Commands", "&Príjem vzoriek")};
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
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const bool fresh = !frame;
    if (fresh) {
        frame = host_.mdiArea()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    frame->show();
    window->show();
    if (fresh) {
        // The area gives a new child a size of its own choosing, too small for the list.
        const QSize area = host_.mdiArea()->viewport()->size();
        const QSize extra = frame->size() - window->size();
        const QSize size = (designed + extra).boundedTo(area);
        frame->resize(size);
        const QPoint at(std::clamp(frame->x(), 0, std::max(0, area.width() - size.width())),
                        std::clamp(frame->y(), 0, std::max(0, area.height() - size.height())));
        frame->move(at);
    }
    host_.mdiArea()->setActiveSubWindow(frame);
}

SampleReceptionWindow* SamplesUi::openReception() {
    if (!ctx_.records) return nullptr;
    if (!reception_) {
        reception_ = new SampleReceptionWindow(ctx_, services_.labels);
        reception_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(reception_, reception_->designedSize());
    return reception_;
}

PersonnelWindow* SamplesUi::openPersonnel() {
    if (!ctx_.records) return nullptr;
    if (!personnel_) {
        personnel_ =
            new PersonnelWindow(ctx_, vstuptAsker(host_.dialogParent()), services_.fingerprint);
        personnel_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(personnel_, personnel_->designedSize());
    return personnel_;
}

}  // namespace rad
