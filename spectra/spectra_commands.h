#pragma once

// The spectra commands: the menu "S&pektrá" and the test panel's "Načítanie
// spektier", "Uloženie spektier" and "Nulovanie spektier", and what the views
// do after the analyser or a measured spectrum row changed the spectra. Each
// asks the operator, changes the store and redraws the views it names; the
// window shows the views it returns, in that order, and tiles the children.

#include <vector>

namespace rad {

struct Context;
class SpectrumViews;

struct SpectraShown {
    // The views redrawn, to be shown in this order (route 2 first when both).
    std::vector<int> routes;
    // The child windows are then tiled horizontally.
    bool tile = false;
};

// "S&pektrá": one spectrum file, shown in the view of the route that the last
// character of its name names ("1", "2"), or in both, captioned with its
// path. The main window's caption keeps naming the results file. A file that
// cannot be read is reported and changes nothing.
SpectraShown LoadSpectrumFile(Context& ctx, SpectrumViews& views);

// "Načítanie spektier": a spectrum file into both views.
SpectraShown LoadSpectraFile(Context& ctx, SpectrumViews& views);

// "Uloženie spektier": `Channels`, the last block, to a file chosen in the save
// dialog, after the overwrite question. True when the file was written.
bool SaveSpectraFile(Context& ctx);

// "Nulovanie spektier": both routes' `Spectrum` to zero, `Channels` kept.
SpectraShown ClearSpectra(Context& ctx, SpectrumViews& views);

// After a test panel command refilled `Spectrum` from the analyser's block.
SpectraShown ShowAnalyserSpectra(Context& ctx, SpectrumViews& views);

// After a spectrum-only row of route `route` (row RowPos1 / RowPos2) was
// counted and written to its file: the route's view shows it, captioned with
// the row's description, or with the file's name "NONAME.sp1" / "NONAME.sp2"
// when the description is empty.
SpectraShown ShowMeasuredSpectrum(Context& ctx, SpectrumViews& views, int route);

// `Spectrum`(c, 1) = `Channels`(c), `Spectrum`(c, 2) = `Channels`(256 + c).
void copyChannelsToSpectrum(Context& ctx);

}  // namespace rad
