/*
 * Writes and reads the main window's placement file and turns its values into a window frame.
 * formatPlacementFile writes five label-and-value pairs as CR LF lines, and parsePlacementFile
 * reads the values back by position alone. planPlacement keeps only values that fit their field,
 * the twips conversions work at the screen's logical resolution, and plannedFrame and
 * placementOfFrame apply and capture a frame. FramePlacement remembers the margins its last client
 * rectangle used, so a caller asks again on each margin report and sets a rectangle only when one
 * is returned.
 */
#include "core/placement_file.h"

#include "core/file_io.h"
#include "core/numbers.h"

#include <QList>

namespace rad {

namespace {

// For example, 120 gives " 120\r\n" and -15 gives "-15\r\n".
QByteArray valueLine(int v) {
    // A value that is not negative is preceded by a blank, as the number prints.
    return (v >= 0 ? QByteArray(" ") : QByteArray()) + QByteArray::number(v) + "\r\n";
}

}  // namespace

QByteArray formatPlacementFile(const Placement& p) {
    QByteArray out;
    // The order is fixed because the reader finds each value by its position, not by its label.
    out += "[FRM_hlavni WINDOWSTATE]\r\n" + valueLine(p.windowState);
    out += "[FRM_hlavni TOP]\r\n" + valueLine(p.top);
    out += "[FRM_hlavni LEFT]\r\n" + valueLine(p.left);
    out += "[FRM_hlavni WIDTH]\r\n" + valueLine(p.width);
    out += "[FRM_hlavni HEIGHT]\r\n" + valueLine(p.height);
    return out;
}

Status SavePlacementFile(const QString& path, const Placement& placement) {
    return fileio::writeAtomically(path, formatPlacementFile(placement));
}

PlacementValues parsePlacementFile(const QByteArray& data) {
    // Lines end in CR LF, LF or CR; the labels are skipped unread and only
    // their order counts.
    QList<QByteArray> lines;
    QByteArray current;
    // Records whether characters follow the last line break, so a file that ends in a break adds
    // no empty line.
    bool pending = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(current);
            current.clear();
            pending = false;
            // A CR directly followed by LF is one break, and a lone CR or LF each ends a line, so
            // "a\r\r" gives the lines "a" and "".
            if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n') ++i;
        } else {
            current.append(c);
            pending = true;
        }
    }
    if (pending) lines.append(current);

    PlacementValues values;
    for (int k = 0; k < 5; ++k) {
        const qsizetype valueIndex = 2 * k + 1;
        if (valueIndex >= lines.size()) break;
        // Only the leading number is read, so "1200 twips" reads 1200, "12,5" reads 12, and a line
        // with no number reads 0 instead of being absent.
        values[size_t(k)] = num::readLeadingNumber(QString::fromLatin1(lines.at(valueIndex)));
    }
    return values;
}

}  // namespace rad

namespace rad {

namespace {

std::optional<int> twipsValue(const std::optional<double>& v) {
    // The negated test also turns away NaN. A value must lie strictly inside the int range before
    // rounding; then 1234.5 rounds to 1234 and 1235.5 to 1236.
    if (!v || !(*v > -2147483648.0 && *v < 2147483647.0)) return std::nullopt;
    return int(num::roundHalfEven(*v));
}

}  // namespace

PlacementPlan planPlacement(const PlacementValues& values) {
    PlacementPlan plan;
    if (values[0]) {
        // The state must round into 0..2: 1.5 rounds to 2 (maximised), while 3 or -1 leaves the
        // state unassigned.
        const auto rounded = num::roundToInt16(*values[0]);
        if (rounded && *rounded >= 0 && *rounded <= 2) plan.windowState = *rounded;
    }
    plan.top = twipsValue(values[1]);
    plan.left = twipsValue(values[2]);
    plan.width = twipsValue(values[3]);
    plan.height = twipsValue(values[4]);
    // A window cannot be given a negative size.
    if (plan.width && *plan.width < 0) plan.width.reset();
    // A zero width or height is kept; only negative ones are dropped.
    if (plan.height && *plan.height < 0) plan.height.reset();
    return plan;
}

int twipsToPixels(double twips, double logicalDpi) {
    // A twip is 1/1440 inch, so at 96 dpi the designed width of 20670 twips gives 1378 pixels and
    // the height of 8685 gives 579.
    return int(num::roundHalfEven(twips * logicalDpi / 1440.0));
}

double pixelsToTwips(int pixels, double logicalDpi) {
    // The inverse of twipsToPixels, rounded to whole twips; at 120 dpi each pixel is 12 twips.
    return num::roundHalfEven(double(pixels) * 1440.0 / logicalDpi);
}

QRect clientRectForFrame(const QRect& frame, const QMargins& m) { return frame.marginsRemoved(m); }

QRect frameRectForClient(const QRect& client, const QMargins& m) { return client.marginsAdded(m); }

QRect plannedFrame(const PlacementPlan& plan, const QRect& currentFrame, double logicalDpi) {
    QRect g = currentFrame;
    // A move keeps the size and a size change keeps the top-left corner, so each assigned value
    // leaves the others as they were.
    if (plan.top) g.moveTop(twipsToPixels(*plan.top, logicalDpi));
    if (plan.left) g.moveLeft(twipsToPixels(*plan.left, logicalDpi));
    if (plan.width) g.setWidth(twipsToPixels(*plan.width, logicalDpi));
    if (plan.height) g.setHeight(twipsToPixels(*plan.height, logicalDpi));
    return g;
}

Placement placementOfFrame(int windowState, const QRect& frame, double logicalDpi) {
    Placement p;
    p.windowState = windowState;
    // The int cast loses nothing, because pixelsToTwips has already rounded to a whole number.
    p.top = int(pixelsToTwips(frame.top(), logicalDpi));
    p.left = int(pixelsToTwips(frame.left(), logicalDpi));
    p.width = int(pixelsToTwips(frame.width(), logicalDpi));
    p.height = int(pixelsToTwips(frame.height(), logicalDpi));
    return p;
}

std::optional<QRect> FramePlacement::clientRect(const QMargins& frameMargins) {
    // Margins equal to those used last time need no new rectangle, so a repeated margin report
    // does not set the geometry again.
    if (applied_ && *applied_ == frameMargins) return std::nullopt;
    applied_ = frameMargins;
    // Null margins mean the window manager has not reported the frame yet, so this rectangle is
    // provisional and settled stays false.
    if (!frameMargins.isNull()) settled_ = true;
    QRect client = clientRectForFrame(frame_, frameMargins);
    // A frame smaller than its own margins still leaves a window to see.
    client.setSize(client.size().expandedTo(QSize(1, 1)));
    return client;
}

}  // namespace rad
