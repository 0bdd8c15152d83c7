/*
 * Applies a serial settings text to a base LineSettings field by field. It returns nothing as soon
 * as any part is rejected. Two forms are accepted: comma-separated positional values when the text
 * has no '=', and space-separated key=value words otherwise. Both forms go through the same
 * per-field setters, each of which checks its value before writing.
 */
#include "device/line_settings.h"

#include <QStringList>

namespace rad {

namespace {

bool setBaud(const QString& v, LineSettings& s) {
    bool ok = false;
    const int baud = v.toInt(&ok);
    // A zero, negative or non-numeric baud rate is refused.
    if (!ok || baud <= 0) return false;
    s.baud = baud;
    return true;
}

bool setParity(const QString& v, LineSettings& s) {
    // Parity is one letter in any case and is stored in upper case: "e" becomes 'E'.
    if (v.size() != 1 || !QStringLiteral("NEOMS").contains(v.at(0).toUpper())) return false;
    s.parity = char(v.at(0).toUpper().unicode());
    return true;
}

bool setData(const QString& v, LineSettings& s) {
    bool ok = false;
    const int bits = v.toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return false;
    s.dataBits = bits;
    return true;
}

bool setStop(const QString& v, LineSettings& s) {
    // Only the exact texts 1, 1.5 and 2 are accepted; "1.0" is refused.
    if (v == QLatin1String("1"))
        s.stopTenths = 10;
    else if (v == QLatin1String("1.5"))
        s.stopTenths = 15;
    else if (v == QLatin1String("2"))
        s.stopTenths = 20;
    else
        return false;
    return true;
}

}  // namespace

std::optional<LineSettings> applySettingsText(const QString& text, LineSettings s) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;

    // The short form: baud, parity, data bits, stop bits, the later ones optional.
    if (!t.contains(u'=')) {
        const QStringList parts = t.split(u',');
        // Five or more parts are refused. Fewer than four leave the later fields at their base
        // values, so "19200,e" changes only baud and parity.
        if (parts.size() > 4) return std::nullopt;
        // The setters follow the positional order: baud, parity, data bits, stop bits.
        bool (*setters[])(const QString&, LineSettings&) = {setBaud, setParity, setData, setStop};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (!setters[i](parts.at(i).trimmed(), s)) return std::nullopt;
        }
        return s;
    }

    for (const QString& word : t.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = word.indexOf(u'=');
        // A word with no '=' or one that starts with '=' makes the whole text fail.
        if (eq <= 0) return std::nullopt;
        // Keys are lower-cased, so "BAUD=4800" is accepted as well.
        const QString key = word.left(eq).toLower();
        const QString value = word.mid(eq + 1);
        bool ok = false;
        if (key == QLatin1String("baud"))
            ok = setBaud(value, s);
        else if (key == QLatin1String("parity"))
            ok = setParity(value, s);
        else if (key == QLatin1String("data"))
            ok = setData(value, s);
        else if (key == QLatin1String("stop"))
            ok = setStop(value, s);
        // An unknown key leaves ok false, so a single unrecognised word rejects the whole text.
        if (!ok) return std::nullopt;
    }
    return s;
}

}  // namespace rad
