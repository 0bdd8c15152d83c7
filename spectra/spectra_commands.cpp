/*
 * Carries out the spectra commands. Each one chooses a file or reads the state, copies the loaded
 * channel block into the per-route Spectrum arrays, and redraws views through SpectrumViews. It
 * then returns which routes to show and whether to tile. SpectraFile does the reading, the writing
 * and the error messages. An empty SpectraShown means nothing is to be shown, as after a cancelled
 * dialog or a failed read.
 */
#include "spectra/spectra_commands.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/path_builder.h"
#include "spectra/spectra_file.h"
#include "spectra/spectra_texts.h"
#include "spectra/spectrum_views.h"
#include "tables/route_table.h"

#include <QString>

namespace rad {

namespace {

QString dataFolder(const Context& ctx) { return ctx.path(QStringLiteral("DATA")); }

// Every dialog starts in the DATA folder and offers the spectrum filter.
QString chooseSpectraFile(Context& ctx, FileDialogMode mode, const QString& title) {
    return ctx.op.chooseFile({.mode = mode,
                              .title = title,
                              .folder = dataFolder(ctx),
                              .filter = spectra_text::kFilter()});
}

// Redraws the views of `routes` with the file as their caption.
SpectraShown showFile(SpectrumViews& views, const QString& path, std::vector<int> routes) {
    // Each view is drawn, then captioned and linked to the file it came from.
    for (int route : routes) {
        views.DrawSpectrum(route);
        views.setCaption(route, path);
        views.setSourceFile(route, path);
    }
    return {.routes = std::move(routes), .tile = true};
}

SpectraShown redrawBoth(SpectrumViews& views) {
    // Route 2 first, matching the order returned; the source file is cleared so that neither view
    // names a file.
    for (int route : {2, 1}) {
        views.setSourceFile(route, QString());
        views.DrawSpectrum(route);
    }
    return {.routes = {2, 1}, .tile = true};
}

}  // namespace

void copyChannelsToSpectrum(Context& ctx) {
    ProgramState& s = ctx.state;
    // Channels holds route 1's block first and route 2's right after it: with kSpectrumChannels
    // channels per route, channel c of route 2 is Channels(kSpectrumChannels + c).
    for (int c = 1; c <= kSpectrumChannels; ++c) {
        s.Spectrum[size_t(c)][1] = s.Channels[size_t(c)];
        s.Spectrum[size_t(c)][2] = s.Channels[size_t(kSpectrumChannels + c)];
    }
}

SpectraShown LoadSpectrumFile(Context& ctx, SpectrumViews& views) {
    const QString path =
        chooseSpectraFile(ctx, FileDialogMode::Open, spectra_text::kLoadOneTitle());
    // The main window's caption names the results file; a spectrum file is
    // named by the views that show it.
    if (path.isEmpty()) return {};
    // SpectraFile has already reported a failed read and left the state alone, so nothing is
    // redrawn.
    if (!SpectraFile(ctx, SpectraDirection::Read, path)) return {};
    copyChannelsToSpectrum(ctx);
    // The path is known to be non-empty here. Example: "a.sp2" shows route 2 only, "a.sp1" route
    // 1, and "a.txt" both.
    const QChar last = path.back();
    if (last == QLatin1Char('2')) return showFile(views, path, {2});
    if (last == QLatin1Char('1')) return showFile(views, path, {1});
    return showFile(views, path, {2, 1});
}

SpectraShown LoadSpectraFile(Context& ctx, SpectrumViews& views) {
    const QString path = chooseSpectraFile(ctx, FileDialogMode::Open, spectra_text::kLoadTitle());
    if (path.isEmpty()) return {};
    if (!SpectraFile(ctx, SpectraDirection::Read, path)) return {};
    copyChannelsToSpectrum(ctx);
    return showFile(views, path, {2, 1});
}

bool SaveSpectraFile(Context& ctx) {
    const QString path = chooseSpectraFile(ctx, FileDialogMode::Save, spectra_text::kSaveTitle());
    if (path.isEmpty()) return false;
    // Only an existing file brings up the question; any answer but Yes cancels without writing.
    if (fileio::fileExists(path)) {
        const Answer answer = ctx.op.message({.text = spectra_text::kOverwrite(),
                                              .title = spectra_text::kOverwriteTitle(),
                                              .icon = Icon::Question,
                                              .buttons = Buttons::YesNo});
        if (answer != Answer::Yes) return false;
    }
    // The last block, even when the views were cleared.
    return bool(SpectraFile(ctx, SpectraDirection::Write, path));
}

SpectraShown ClearSpectra(Context& ctx, SpectrumViews& views) {
    // Only the displayed Spectrum is zeroed; Channels stays, so a later save still writes the last
    // block.
    for (int c = 1; c <= kSpectrumChannels; ++c) {
        ctx.state.Spectrum[size_t(c)][1] = 0;
        ctx.state.Spectrum[size_t(c)][2] = 0;
    }
    return redrawBoth(views);
}

SpectraShown ShowAnalyserSpectra(Context&, SpectrumViews& views) { return redrawBoth(views); }

SpectraShown ShowMeasuredSpectrum(Context& ctx, SpectrumViews& views, int route) {
    // Any route other than 2 reads RowPos1.
    const int row = route == 2 ? ctx.state.RowPos2 : ctx.state.RowPos1;
    const QString description = ctx.table(route).cell(row, Description);
    const QString name =
        description.isEmpty() ? QStringLiteral("NONAME.sp%1").arg(route) : description;
    // When the path cannot be built, the view gets no source file but is still drawn and captioned
    // with the name.
    const Result<QString> path = paths::build(dataFolder(ctx), name);
    views.setSourceFile(route, path ? *path : QString());
    views.DrawSpectrum(route);
    views.setCaption(route, name);
    // No tiling here: the caller places this view over the route's table.
    return {.routes = {route}, .tile = false};
}

}  // namespace rad
