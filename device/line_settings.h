#pragma once

// The line settings of a serial port and the settings text that describes
// them: "baud=9600 parity=N data=8 stop=1", or the short form "9600,n,8,1".

#include <QString>

#include <optional>

namespace rad {

struct LineSettings {
    int baud = 9600;
    char parity = 'N';    // N, E, O, M or S
    int dataBits = 8;     // 5..8
    int stopTenths = 10;  // 10, 15 or 20: one, one and a half or two stop bits

    bool operator==(const LineSettings&) const = default;
};

// `base` with what the text sets; nothing when the text is not understood.
// Keys not named keep their value in `base`, as the system does with a
// partial settings text.
std::optional<LineSettings> applySettingsText(const QString& text, LineSettings base);

}  // namespace rad
