/*
 * Holds the start-up and exit steps that need no window; they work on the context's state, its
 * folders and the settings file. Start-up steps drop their errors. ExitProgram asks first and,
 * only on Yes, saves through saveOnExit and then ends the process.
 */
#include "core/startup.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/settings_file.h"

#include <QCoreApplication>
#include <QDir>

namespace rad {

void writeStartValues(Context& ctx) {
    ProgramState& s = ctx.state;
    s.TablesLocked = 0;
    s.PlateauVoltageMax = 1200;
    s.PlateauVoltageMin = 300;
    // (1200 - 300) / 100 gives 9.
    s.PlateauVoltageStep = std::int16_t((s.PlateauVoltageMax - s.PlateauVoltageMin) / 100);
    s.SpectrumWidth = 256;
    s.SpectrumScale = 0;
    s.RouteSelected1 = 0;
    s.RouteSelected2 = 0;
    s.ResultsFileName.clear();
}

void createDataFolders(Context& ctx) {
    for (const QString& name : ctx.variant.dataFolders) {
        // An existing entry of exactly that name skips the folder.
        if (fileio::exactEntryExists(ctx.programFolder, name)) continue;
        QDir(ctx.programFolder).mkdir(name);  // a failure is ignored
    }
}

void createSettingsFileIfMissing(Context& ctx) {
    (void)fileio::ensureExists(ctx.path(ctx.variant.settingsFileName));
}

bool ExitProgram(Context& ctx, const std::function<void()>& writePlacement,
                 const std::function<void()>& writeSettings) {
    // The splash is closed first so it cannot stay over the question.
    ctx.op.closeSplash();
    const Answer answer = ctx.op.message(
        {QCoreApplication::translate("Core", "Prajete si ukončiť program ?"),
         QCoreApplication::translate("Core", "Dotaz"), Icon::Question, Buttons::YesNo, Answer::No});
    // Any answer other than Yes, including the default No, cancels the exit with nothing saved.
    if (answer != Answer::Yes) return false;
    saveOnExit(ctx, writePlacement, writeSettings);
    ctx.op.endProcess(0);
    return true;
}

void saveOnExit(Context& ctx, const std::function<void()>& writePlacement,
                const std::function<void()>& writeSettings) {
    // A supplied writeSettings replaces the plain settings write. The returned status is ignored
    // either way.
    const auto settings = [&] {
        if (writeSettings) {
            writeSettings();
        } else {
            SettingsFile(ctx, SettingsMode::Write);
        }
    };
    // The order depends on the variant: zelvan writes the settings and then the placement, morvik
    // the placement and then the settings.
    if (ctx.variant.placementBeforeSettingsOnExit) {
        if (writePlacement) writePlacement();
        settings();
    } else {
        settings();
        if (writePlacement) writePlacement();
    }
}

}  // namespace rad
