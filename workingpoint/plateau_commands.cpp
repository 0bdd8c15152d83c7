/*
 * Turns the working-point window's toolbar actions into steps on a WorkingPointSession. New clears
 * the fit, the measuring time and both routes' grid and chart. Save and Load first run a shared
 * file prompt, which also hides the scroll bars and label strips and restores the plain caption,
 * and then hand the chosen path to the plateau file routines. Stop raises the scan's stop request.
 * Save and Load report success as a bool, and an empty path from the prompt counts as cancelled.
 */
#include "workingpoint/plateau_commands.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/file_io.h"
#include "measurement/sequencer.h"
#include "workingpoint/plateau_file.h"
#include "workingpoint/working_point_session.h"

namespace rad {

namespace {

QString kCaption() { return QCoreApplication::translate("WorkingPoint", "Nastavení VN"); }

// The view is reset and redrawn before the dialog opens, so a half-shown fit is not left behind
// it. The start folder comes from the context's PLT path.
QString chooseFile(WorkingPointSession& session, FileDialogMode mode) {
    session.view.disableScrollBars();
    session.view.hideStrips();
    session.view.windowCaption = kCaption();
    session.view.notify();
    FileDialog dialog;
    dialog.mode = mode;
    dialog.folder = session.ctx.path(QStringLiteral("PLT"));
    dialog.filter = QCoreApplication::translate("WorkingPoint",
                                                "Plato (*.plt)|*.plt|Všechny soubory (*.*)|*.*");
    dialog.title = mode == FileDialogMode::Save
                       ? QCoreApplication::translate(
                             "WorkingPoint", "Uložení hodnot napěťové charakteristiky detektoru")
                       : QCoreApplication::translate(
                             "WorkingPoint", "Načtení hodnot napěťové charakteristiky detektoru");
    return session.ctx.op.chooseFile(dialog);
}

}  // namespace

void NewPlateau(WorkingPointSession& session) {
    session.view.disableScrollBars();
    session.view.hideStrips();
    session.clearFit();
    // Zero means the session has no time of its own, so a later save falls back to the program
    // state's MeasuringTime.
    session.measuringTime = 0;
    ResetPlateauView(session.view, session.table, 1);
    ResetPlateauView(session.view, session.table, 2);
}

bool SavePlateauCommand(WorkingPointSession& session) {
    Context& ctx = session.ctx;
    const QString path = chooseFile(session, FileDialogMode::Save);
    if (path.isEmpty()) return false;
    // Any answer other than Yes, including closing the box, leaves the existing file untouched and
    // returns false.
    if (fileio::fileExists(path) &&
        ctx.op.message(
            {QCoreApplication::translate(
                 "WorkingPoint", "Soubor s tímto jménem již existuje. Chcete jej přepsat ?"),
             QCoreApplication::translate("WorkingPoint", "Pozor ..."), Icon::Question,
             Buttons::YesNo}) != Answer::Yes)
        return false;
    const std::int16_t time =
        session.measuringTime > 0 ? session.measuringTime : ctx.state.MeasuringTime;
    return SavePlateauFile(ctx, session.view, session.table, path, time).ok();
}

bool LoadPlateauCommand(WorkingPointSession& session) {
    const QString path = chooseFile(session, FileDialogMode::Open);
    if (path.isEmpty()) return false;
    const Result<std::int16_t> time =
        LoadPlateauFile(session.ctx, session.view, session.table, path);
    // LoadPlateauFile has already reported the failure, and the session's fit, time and caption
    // are kept as they were.
    if (!time) return false;
    session.clearFit();
    session.measuringTime = *time;
    session.ctx.state.MeasuringTime = *time;
    session.view.windowCaption = kCaption() + QStringLiteral(" [ ") + path + QStringLiteral(" ]");
    session.view.notify();
    return true;
}

void StopPlateau(WorkingPointSession& session) {
    RequestStop(session.ctx.state);
    session.ctx.op.setBusy(false);
    session.ctx.op.setLinkIndicator(false);
}

}  // namespace rad
