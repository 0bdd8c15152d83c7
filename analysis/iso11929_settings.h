#pragma once

// iso11929.cfg in the program folder: what the characteristic limits need
// beyond a row of the route tables. A text file of `key = value` lines, LF or
// CR LF, "#" starting a comment:
//   alpha            0 < alpha < 0.5   probability of an error of the first kind
//   beta             0 < beta < 0.5    probability of an error of the second kind
//   gamma            0 < gamma < 1     the coverage interval holds 1 - gamma
//   urel_efficiency  >= 0              relative standard uncertainty of the efficiency
//   urel_volume      >= 0              ... of the volume
//   urel_other       >= 0              ... of everything else in the calibration factor
//   guideline        > 0               guideline value in Bq/l; none when absent
// A missing file or line gives the default (0.05, 0.05, 0.05, 0, 0, 0, no
// guideline). A line that cannot be read is an error that names it: its
// value is never replaced by the default. A decimal comma reads as a point.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace rad::iso11929 {

struct Settings {
    double alpha = 0.05;
    double beta = 0.05;
    double gamma = 0.05;
    double urelEfficiency = 0;
    double urelVolume = 0;
    double urelOther = 0;
    std::optional<double> guideline;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// "iso11929.cfg"
QString settingsFileName();

enum class Language { English, Slovak };

// The language the windows speak: English when the English catalogue is
// installed, Slovak otherwise. radtool passes its own.
Language windowLanguage();

// What is wrong with a line of the file.
struct SettingsProblem {
    enum class Kind { NoEquals, UnknownKey, Repeated, NotANumber, OutOfRange, Unreadable };
    Kind kind = Kind::NoEquals;
    int line = 0;        // from 1; 0 for the file as a whole
    QString key;         // as written
    QString value;       // as written
    QString systemText;  // Unreadable: the system's reason
};

// One sentence naming the file, the line, the key and what is wrong, e.g.
// "iso11929.cfg, line 3: alpha = 0.7 is out of range (0 < alpha < 0.5)".
QString describe(const SettingsProblem& problem, Language language);

// The same without the file and line: "alpha = 0.7 is out of range (0 < alpha < 0.5)".
QString describeValue(const SettingsProblem& problem, Language language);

struct SettingsRead {
    Settings settings;
    std::optional<SettingsProblem> problem;  // the first problem found
};

SettingsRead parseSettings(const QByteArray& text);
// The file at `path`; a missing file gives the defaults.
SettingsRead readSettings(const QString& path);

// The settings from the texts of the settings window's fields, in the order
// of the keys above (alpha first, guideline last), read and checked as the
// file's lines are; an empty guideline is none. A problem has line 0.
SettingsRead settingsFromFields(const QStringList& values);

// Whether each value lies in its range, as the file's reader demands; the
// first key out of range, or none.
std::optional<QString> keyOutOfRange(const Settings& settings);

// The file's text for `settings`: every key on its own CR LF line, numbers
// with a decimal point and up to 15 significant digits; no guideline line
// without a guideline.
QByteArray formatSettings(const Settings& settings);
// Writes the file atomically; a value out of range is refused before anything is written.
Status writeSettings(const QString& path, const Settings& settings);

}  // namespace rad::iso11929
