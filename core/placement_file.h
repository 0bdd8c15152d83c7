#pragma once

// The window placement file (MDI_ZELVAN.INI / MDI_MORVIK.INI): ten text lines,
// a label and a value for the window state, top, left, width and height of
// the main window, in twips.

#include "core/result.h"

#include <QByteArray>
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

// What applying a placement file does: the window state first; the geometry
// only while the window is then in its normal state (a minimised or maximised
// window cannot be moved or sized). An absent value is not assigned.
struct PlacementPlan {
    std::optional<int> windowState;
    std::optional<int> top, left, width, height;  // twips
};
PlacementPlan planPlacement(const PlacementValues& values, int currentWindowState);

// Twips to device-independent pixels at the screen's logical resolution.
int twipsToPixels(double twips, double logicalDpi);
double pixelsToTwips(int pixels, double logicalDpi);

}  // namespace rad
