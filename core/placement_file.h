#pragma once

// The window placement file (MDI_ZELVAN.INI / MDI_MORVIK.INI): ten text lines,
// a label and a value for the window state, top, left, width and height of
// the main window, in twips.

#include "core/result.h"

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace rad {

enum class WindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

struct Placement {
    int windowState = 0;
    int top = 0;  // twips
    int left = 0;
    int width = 0;
    int height = 0;
};

// The five values a placement file holds, in file order (state, top, left,
// width, height). A value whose line is missing is absent: its assignment is skipped.
using PlacementValues = std::array<std::optional<double>, 5>;

QByteArray formatPlacementFile(const Placement& placement);
PlacementValues parsePlacementFile(const QByteArray& data);

// Replaces the placement file at `path` atomically: the old file stays whole
// when the new one cannot be written.
Status SavePlacementFile(const QString& path, const Placement& placement);

// The designed size of the main window, used when there is no placement file.
constexpr int kDesignedWidthTwips = 20670;
constexpr int kDesignedHeightTwips = 8685;

}  // namespace rad

namespace rad {

// What applying a placement file does: the window state, and the frame of
// the window in its normal state. A minimised or maximised window keeps the
// frame as the place it returns to, so that it is not the designed one that
// comes back when the operator restores it. An absent value is not assigned.
struct PlacementPlan {
    std::optional<int> windowState;
    std::optional<int> top, left, width, height;  // twips
};
PlacementPlan planPlacement(const PlacementValues& values);

// Twips to device-independent pixels at the screen's logical resolution.
int twipsToPixels(double twips, double logicalDpi);
double pixelsToTwips(int pixels, double logicalDpi);

// The file holds the outer frame of the window, title bar and borders
// included; a window is placed by its client rectangle, inside the frame's
// margins (left, top, right, bottom) that the window manager gives it.
QRect clientRectForFrame(const QRect& frame, const QMargins& frameMargins);
QRect frameRectForClient(const QRect& client, const QMargins& frameMargins);

// The frame a plan gives a window whose frame is now `currentFrame`: a value
// the plan leaves out keeps the present one. Pixels.
QRect plannedFrame(const PlacementPlan& plan, const QRect& currentFrame, double logicalDpi);
// What the file holds for a window in `windowState` whose frame in the normal
// state is `frame`: a maximised window is saved with the place it returns to.
Placement placementOfFrame(int windowState, const QRect& frame, double logicalDpi);

// Gives a window the frame of its placement file. A window manager frames a
// window only after it is shown and tells the frame's margins later still, so
// the client rectangle is worked out again each time the margins differ from
// those it was last worked out with, until it was set with a frame around it.
class FramePlacement {
public:
    explicit FramePlacement(const QRect& frame) : frame_(frame) {}
    // The client rectangle to set now, given the margins known now; nothing
    // when the last one set already took these margins into account.
    std::optional<QRect> clientRect(const QMargins& frameMargins);
    // True once the rectangle was set with the frame's margins known.
    bool settled() const { return settled_; }
    const QRect& frame() const { return frame_; }

private:
    QRect frame_;
    std::optional<QMargins> applied_;
    bool settled_ = false;
};

}  // namespace rad
