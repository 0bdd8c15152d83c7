#pragma once

// The two spectrum views `mca01` (route 1) and `mca02` (route 2) as logic:
// the cursor and the regions of interest they share, what each view shows
// (caption, the picture of its last redraw, cursor line, ROI edge lines, scroll
// bar), and the operator's acts on a view: scroll bar, mouse, keys L, P, G and
// Delete. A view widget forwards the acts here and paints `view(route)`.
//
// The shared state (cursor, ROI slots, scale switch in ProgramState::SpectrumScale)
// is one for both views; each view keeps what it last drew, so a view changes
// scale or colours only at its own next redraw.

#include "spectra/spectrum_picture.h"

#include "core/program_state.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace rad {

struct Context;

// What one view shows.
struct SpectrumViewDisplay {
    QString caption;
    SpectrumPicture picture;          // as of the view's last `DrawSpectrum`
    bool drawn = false;               // `DrawSpectrum` ran at least once
    int cursorLine = 0;               // channel of the yellow cursor line (0: the left edge)
    std::optional<int> leftRoiLine;   // `lroi`, a channel; hidden when empty
    std::optional<int> rightRoiLine;  // `proi`
    int scrollPosition = 0;           // `HScroll1`, 0..256
    // The spectrum file the route's spectrum came from, for the export; empty
    // when the spectrum comes from the analyser without a file.
    QString sourceFile;
};

enum class SpectrumKey { L, P, G, Delete };

class SpectrumViews {
public:
    explicit SpectrumViews(Context& ctx);

    // ---- shared view state --------------------------------------------------
    std::int16_t SpectrumCursor = 0;           // 0 = none
    PerRoute<std::int16_t> SpectrumRoiFrom{};  // slot 1: route-1 view, slot 2: route-2 view
    PerRoute<std::int16_t> SpectrumRoiTo{};
    std::int16_t SpectrumRoiCount = 0;  // slots 1..count in force
    std::int16_t SpectrumRoiIndex = 0;  // the slot whose integral was computed last
    std::int32_t SpectrumRoiIntegral = 0;

    const SpectrumViewDisplay& view(int route) const { return views_[index(route)]; }
    // The slots in force, 1..`SpectrumRoiCount`.
    std::vector<RoiRange> roisInForce() const;

    // Called after anything a view shows has changed, so that it repaints.
    void setListener(int route, std::function<void()> listener);

    // ---- operations ---------------------------------------------------------
    // Redraws the view from `Spectrum` of its route, then `DrawSpectrumCursor`.
    void DrawSpectrum(int route);
    // Puts the cursor line at `SpectrumCursor`; when the cursor is above 0 the
    // caption becomes "Trasa č.:r   ccc / nnnn".
    void DrawSpectrumCursor(int route);
    // The sum of the route's `Spectrum` over slot `SpectrumRoiIndex`, with the
    // slot's channels first brought into 1..256.
    void RoiIntegral(int route);

    // The caller's caption, for a view whose spectrum was loaded or measured.
    void setCaption(int route, const QString& caption);
    void setSourceFile(int route, const QString& path);

    // `HScroll1` moved to `position`.
    void scrollChanged(int route, int position);
    // An arrow of `HScroll1`: `direction` -1 left, +1 right; `ctrl` steps by 10.
    // Left stops at 0; right beyond 256 wraps to 1.
    void scrollArrow(int route, int direction, bool ctrl);
    // A mouse press or a move with a button held at `channel` of the area (the
    // nearest channel to the pointer, which may lie outside 1..256).
    void mousePressed(int route, int channel);
    void mouseDragged(int route, int channel);
    void keyPressed(int route, SpectrumKey key);

    // The caption of a region: "Integral [ff,tt] = nnn [Imp] ± √N".
    QString integralCaption(const RoiRange& range, std::int32_t integral) const;

private:
    static std::size_t index(int route) { return route == 2 ? 1 : 0; }
    SpectrumViewDisplay& display(int route) { return views_[index(route)]; }
    void changed(int route);
    // Moves the cursor to `channel`, brought into 1..256, and the scroll bar with it.
    void moveCursorTo(int route, int channel);
    // Shows the edge lines of `slot`, makes it the current slot and sums it.
    void takeSlot(int route, int slot);

    Context& ctx_;
    SpectrumViewDisplay views_[2];
    std::function<void()> listeners_[2];
};

}  // namespace rad
