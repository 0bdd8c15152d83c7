/*
 * Holds the cursor and ROI slots shared by both spectrum views and what each view shows, and
 * changes them in answer to the scroll bar, mouse and keys. Most acts end in changed(route), which
 * calls the listener the view widget set. DrawSpectrum rebuilds a route's picture from
 * ProgramState's counts, then DrawSpectrumCursor moves the cursor line and rewrites the caption.
 * Slot j's edges live in SpectrumRoiFrom/To[j], and slots 1..SpectrumRoiCount, at most two, are in
 * force; L and P write the slot numbered like the route. A mouse press picks the slot under the
 * cursor, shows its edges and puts its integral from RoiIntegral in the caption.
 */
#include "spectra/spectrum_views.h"

#include "core/context.h"
#include "core/numbers.h"
#include "spectra/spectra_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rad {

namespace {

constexpr int kLargeStep = 10;  // `HScroll1`'s large change, the Ctrl step of its arrows

// Copies one route's column of ProgramState::Spectrum into the 1-based array spectrumPicture
// expects; element 0 stays 0.
std::array<std::int32_t, kSpectrumChannels + 1> routeCounts(const ProgramState& s, int route) {
    std::array<std::int32_t, kSpectrumChannels + 1> counts{};
    for (int i = 1; i <= kSpectrumChannels; ++i) counts[size_t(i)] = s.Spectrum[size_t(i)][route];
    return counts;
}

}  // namespace

SpectrumViews::SpectrumViews(Context& ctx) : ctx_(ctx) {
    for (int route = 1; route <= 2; ++route)
        display(route).caption = spectra_text::viewCaption(route);
}

std::vector<RoiRange> SpectrumViews::roisInForce() const {
    std::vector<RoiRange> rois;
    // The count is capped at the two slots; a count of 0 or less gives an empty list.
    for (int j = 1; j <= std::min<int>(SpectrumRoiCount, 2); ++j)
        rois.push_back({SpectrumRoiFrom[size_t(j)], SpectrumRoiTo[size_t(j)]});
    return rois;
}

void SpectrumViews::setListener(int route, std::function<void()> listener) {
    listeners_[index(route)] = std::move(listener);
}

void SpectrumViews::changed(int route) {
    // With no listener set, or one cleared by the widget's destructor, nothing is repainted.
    if (const auto& listener = listeners_[index(route)]) listener();
}

void SpectrumViews::DrawSpectrum(int route) {
    SpectrumViewDisplay& v = display(route);
    // The scale switch is read at this redraw; the other view keeps its scale until its own
    // redraw.
    v.picture = spectrumPicture(routeCounts(ctx_.state, route), ctx_.state.SpectrumScale != 0,
                                roisInForce());
    v.drawn = true;
    DrawSpectrumCursor(route);  // tells the listener
}

void SpectrumViews::DrawSpectrumCursor(int route) {
    SpectrumViewDisplay& v = display(route);
    v.cursorLine = SpectrumCursor;
    // With cursor 0 the caption stays as it was, e.g. an integral caption.
    if (SpectrumCursor > 0) {
        const QChar sep = ctx_.decimalSeparator;
        // Only the mouse and the scroll bar move the cursor, both within 1..256.
        const int channel = std::min<int>(SpectrumCursor, kSpectrumChannels);
        // E.g. route 2, cursor 120: the lead text, "2", three spaces, the cursor, " / " and
        // channel 120's count on route 2.
        v.caption =
            spectra_text::kCursorCaptionLead() + QString::number(route) + QStringLiteral("   ") +
            num::formatPicture(SpectrumCursor, u"##0", sep) + QStringLiteral(" / ") +
            num::formatPicture(ctx_.state.Spectrum[size_t(channel)][route], u"#########0", sep);
    }
    changed(route);
}

void SpectrumViews::RoiIntegral(int route) {
    // With no slots in force or an index outside 1..2 nothing is summed and SpectrumRoiIntegral
    // keeps its last value.
    if (SpectrumRoiCount <= 0 || SpectrumRoiIndex < 1 || SpectrumRoiIndex > 2) return;
    std::int16_t& from = SpectrumRoiFrom[size_t(SpectrumRoiIndex)];
    std::int16_t& to = SpectrumRoiTo[size_t(SpectrumRoiIndex)];
    // The slot itself is corrected, so later captions show the clipped edges, e.g. 0..300 becomes
    // 1..256.
    if (from < 1) from = 1;
    if (to > kSpectrumChannels) to = kSpectrumChannels;
    // A sum of 32-bit counts can leave 32 bits; it is held at the nearest end.
    std::int64_t sum = 0;
    // A slot with from above to sums nothing and gives 0.
    for (int i = from; i <= to; ++i) sum += ctx_.state.Spectrum[size_t(i)][route];
    SpectrumRoiIntegral = std::int32_t(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

QString SpectrumViews::integralCaption(const RoiRange& range, std::int32_t integral) const {
    const QChar sep = ctx_.decimalSeparator;
    // The ± value is the square root of the count's absolute value, so a negative sum still gives
    // a number; e.g. 400 counts give ± 20.
    const double uncertainty = std::sqrt(std::abs(double(integral)));
    return QCoreApplication::translate("Spectra", "Integral [%1,%2] = %3 [Imp] ± %4")
        .arg(num::formatPicture(range.from, u"##0", sep), num::formatPicture(range.to, u"##0", sep),
             num::formatPicture(integral, u"#########0", sep),
             num::formatPicture(uncertainty, u"#########0", sep));
}

void SpectrumViews::setCaption(int route, const QString& caption) {
    display(route).caption = caption;
    changed(route);
}

void SpectrumViews::setSourceFile(int route, const QString& path) {
    // No changed call follows: only the export reads the path.
    display(route).sourceFile = path;
}

void SpectrumViews::scrollChanged(int route, int position) {
    // The slider position becomes the cursor as it is, 0 included, while a mouse press is brought
    // into 1..256.
    SpectrumCursor = std::int16_t(std::clamp(position, 0, kSpectrumChannels));
    display(route).scrollPosition = SpectrumCursor;
    DrawSpectrumCursor(route);
}

void SpectrumViews::scrollArrow(int route, int direction, bool ctrl) {
    const int step = ctrl ? kLargeStep : 1;
    int cursor = SpectrumCursor;
    if (direction < 0) {
        // Left stops at 0, meaning no cursor; e.g. cursor 5 with Ctrl gives 0.
        cursor = std::max(0, cursor - step);
    } else {
        cursor += step;
        // Right wraps to 1, not 0; e.g. 250 with Ctrl gives 260 and so 1.
        if (cursor > kSpectrumChannels) cursor = 1;
    }
    SpectrumCursor = std::int16_t(cursor);
    DrawSpectrumCursor(route);
    // The notification inside DrawSpectrumCursor still sees the old scrollPosition; the following
    // changed call passes the new one to the view.
    display(route).scrollPosition = SpectrumCursor;
    changed(route);
}

void SpectrumViews::moveCursorTo(int route, int channel) {
    // A press right of the last channel would name channel 257, beyond the spectrum.
    SpectrumCursor = std::int16_t(std::clamp(channel, 1, kSpectrumChannels));
    display(route).scrollPosition = SpectrumCursor;
    DrawSpectrumCursor(route);
}

void SpectrumViews::takeSlot(int route, int slot) {
    SpectrumViewDisplay& v = display(route);
    // The lines show the slot's stored edges before RoiIntegral clips them into 1..256.
    v.leftRoiLine = SpectrumRoiFrom[size_t(slot)];
    v.rightRoiLine = SpectrumRoiTo[size_t(slot)];
    SpectrumRoiIndex = std::int16_t(slot);
    RoiIntegral(route);
}

void SpectrumViews::mousePressed(int route, int channel) {
    moveCursorTo(route, channel);
    SpectrumViewDisplay& v = display(route);
    // With no slots in force a press only moves the cursor and hides the edge lines.
    if (SpectrumRoiCount <= 0) {
        v.leftRoiLine.reset();
        v.rightRoiLine.reset();
        changed(route);
        return;
    }
    // The route-1 view looks at its own slot only; the route-2 view at every slot in force.
    const std::vector<RoiRange> rois = roisInForce();
    // E.g. with two slots in force the route-2 view checks both and the first one holding the
    // cursor wins; the route-1 view checks slot 1 alone.
    const int last = route == 1 ? 1 : int(rois.size());
    for (int j = 1; j <= last && j <= int(rois.size()); ++j) {
        if (!rois[size_t(j - 1)].holds(SpectrumCursor)) continue;
        takeSlot(route, j);
        // The borders of the slot that was summed (corrected by the sum).
        v.caption = integralCaption({SpectrumRoiFrom[size_t(j)], SpectrumRoiTo[size_t(j)]},
                                    SpectrumRoiIntegral);
        break;
    }
    changed(route);
}

// Unlike a press, a drag checks every slot in force on either route and does not write the
// integral caption, so the caption stays the cursor caption.
void SpectrumViews::mouseDragged(int route, int channel) {
    moveCursorTo(route, channel);
    SpectrumViewDisplay& v = display(route);
    if (SpectrumRoiCount <= 0) {
        v.leftRoiLine.reset();
        v.rightRoiLine.reset();
    } else {
        const std::vector<RoiRange> rois = roisInForce();
        for (int j = 1; j <= int(rois.size()); ++j) {
            if (!rois[size_t(j - 1)].holds(SpectrumCursor)) continue;
            takeSlot(route, j);
            break;
        }
    }
    changed(route);
}

void SpectrumViews::keyPressed(int route, SpectrumKey key) {
    SpectrumViewDisplay& v = display(route);
    // The route-2 view marks its edges one channel outside the region.
    const int outside = route == 2 ? 1 : 0;
    switch (key) {
        case SpectrumKey::L:
            // L and P set the count to the route's number: the route-2 view puts both slots in
            // force, the route-1 view leaves only slot 1.
            SpectrumRoiCount = std::int16_t(route);
            v.rightRoiLine.reset();
            SpectrumRoiFrom[size_t(route)] = SpectrumCursor;
            // E.g. route 2, cursor 40: the slot starts at 40 and its left line is drawn at channel
            // 39.
            v.leftRoiLine = SpectrumCursor - outside;
            changed(route);
            break;
        case SpectrumKey::P:
            SpectrumRoiCount = std::int16_t(route);
            // The right edge must lie strictly right of the left; on refusal To keeps its value
            // while the count set above stays.
            if (SpectrumRoiFrom[size_t(route)] >= SpectrumCursor) {
                ctx_.op.message({.text = spectra_text::kRoiRefused(),
                                 .title = spectra_text::kErrorTitle(),
                                 .icon = Icon::Critical});
                break;
            }
            SpectrumRoiTo[size_t(route)] = SpectrumCursor;
            // DrawSpectrum colours the new region first; the right line then reaches the view
            // through a second notification.
            DrawSpectrum(route);
            v.rightRoiLine = SpectrumCursor + outside;
            changed(route);
            break;
        case SpectrumKey::G:
            // The switch is shared, yet only this route redraws now; the other view changes scale
            // at its next redraw.
            ctx_.state.SpectrumScale = ctx_.state.SpectrumScale == 0 ? 1 : 0;
            DrawSpectrum(route);
            break;
        case SpectrumKey::Delete:
            // Both views lose their slots, but the stored From and To values remain.
            SpectrumRoiCount = 0;
            v.leftRoiLine.reset();
            v.rightRoiLine.reset();
            DrawSpectrum(route);
            break;
    }
}

}  // namespace rad
