/*
 * Reads, checks and writes iso11929.cfg, a cp1250 text of key = value lines with # comments. It
 * holds the probabilities alpha, beta and gamma, three relative uncertainties and an optional
 * guideline. kKeys is the one table behind parsing, range checks, range texts, the field order of
 * settingsFromFields and the order that formatSettings writes. parseSettings stops at the first
 * bad line and returns the settings gathered up to it along with that problem; readSettings gives
 * defaults for a missing file. settingsFromFields turns dialog fields into the same text, so they
 * pass the same checks, and writeSettings refuses out-of-range settings before writing.
 */
#include "analysis/iso11929_settings.h"

#include "core/cp1250.h"
#include "core/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rad::iso11929 {

namespace {

struct Key {
    const char* name;
    // A member pointer lets one loop set or read any of the double fields. The guideline is an
    // optional and cannot be reached this way, so its entry holds null.
    double Settings::*field;  // null for the guideline
    const char* range;
};

// The order matters: settingsFromFields maps the i-th dialog field to the i-th key, and
// formatSettings writes the keys in this order.
const Key kKeys[] = {
    {"alpha", &Settings::alpha, "0 < alpha < 0.5"},
    {"beta", &Settings::beta, "0 < beta < 0.5"},
    {"gamma", &Settings::gamma, "0 < gamma < 1"},
    {"urel_efficiency", &Settings::urelEfficiency, "urel_efficiency >= 0"},
    {"urel_volume", &Settings::urelVolume, "urel_volume >= 0"},
    {"urel_other", &Settings::urelOther, "urel_other >= 0"},
    {"guideline", nullptr, "guideline > 0"},
};

const Key* keyNamed(const QString& name) {
    for (const Key& k : kKeys) {
        if (name == QLatin1String(k.name)) return &k;
    }
    return nullptr;
}

// The range is chosen by the key's name and must agree with the range text in kKeys. The three
// urel keys fall through to v >= 0.
bool inRange(const Key& key, double v) {
    const QLatin1String name(key.name);
    if (name == QLatin1String("alpha") || name == QLatin1String("beta")) return v > 0 && v < 0.5;
    if (name == QLatin1String("gamma")) return v > 0 && v < 1;
    if (name == QLatin1String("guideline")) return v > 0;
    return v >= 0;
}

// The whole value as a decimal number: a comma reads as a point; anything
// else after the number, and infinities or NaN, make it no number.
std::optional<double> number(QString text) {
    // A Slovak decimal comma reads as a point, so "0,05" gives 0.05.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString rangeText(const QString& key, Language language) {
    for (const Key& k : kKeys) {
        if (key == QLatin1String(k.name)) {
            QString text = QString::fromLatin1(k.range);
            // For Slovak, points become commas, so "0 < alpha < 0.5" is shown as "0 < alpha <
            // 0,5".
            if (language == Language::Slovak) text.replace(QLatin1Char('.'), QLatin1Char(','));
            return text;
        }
    }
    return {};
}

QString formatNumber(double v) {
    // The shortest text that reads back as the same double, so 0.05 is written as "0.05" and a
    // save and reload do not change a value.
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

QString settingsFileName() { return QStringLiteral("iso11929.cfg"); }

QString describeValue(const SettingsProblem& p, Language language) {
    const bool sk = language == Language::Slovak;
    // The key = value pair is used only by the NotANumber and OutOfRange messages.
    const QString pair = p.key + QStringLiteral(" = ") + p.value;
    using K = SettingsProblem::Kind;
    switch (p.kind) {
        case K::NoEquals:
            return (sk ? QCoreApplication::translate("Analysis",
                                                     "riadok „%1“ nemá tvar kľúč = hodnota")
                       : QStringLiteral("\"%1\" is not of the form key = value"))
                .arg(p.value);
        case K::UnknownKey:
            return (sk ? QCoreApplication::translate("Analysis", "neznámy kľúč „%1“")
                       : QStringLiteral("unknown key \"%1\""))
                .arg(p.key);
        case K::Repeated:
            return (sk ? QCoreApplication::translate("Analysis", "kľúč %1 je zadaný viackrát")
                       : QStringLiteral("%1 is given more than once"))
                .arg(p.key);
        case K::NotANumber:
            return (sk ? QCoreApplication::translate("Analysis", "%1 nie je číslo")
                       : QStringLiteral("%1 is not a number"))
                .arg(pair);
        case K::OutOfRange:
            return (sk ? QStringLiteral("%1 je mimo rozsahu (%2)")  // both languages, not translated
                       : QStringLiteral("%1 is out of range (%2)"))
                .arg(pair, rangeText(p.key, language));
        case K::Unreadable:
            return (sk ? QCoreApplication::translate("Analysis", "súbor nemožno načítať (%1)")
                       : QStringLiteral("cannot be read (%1)"))
                .arg(p.systemText);
    }
    return {};
}

Language windowLanguage() {
    // The catalogue names its own language, as Qt's own catalogues do.
    return QCoreApplication::translate("Analysis", "sk", "the code of the windows' language") ==
                   QLatin1String("en")
               ? Language::English
               : Language::Slovak;
}

QString describe(const SettingsProblem& p, Language language) {
    QString where = settingsFileName();
    if (p.line > 0)
        where += language == Language::Slovak ? QStringLiteral(", riadok %1: ").arg(p.line)  // not translated
                                              : QStringLiteral(", line %1: ").arg(p.line);
    else
        where += QStringLiteral(": ");
    return where + describeValue(p, language);
}

SettingsRead settingsFromFields(const QStringList& values) {
    QByteArray text;
    // Fields beyond the key table are ignored. With fewer fields, the later keys are left out and
    // keep their defaults.
    const qsizetype n = std::min<qsizetype>(values.size(), std::size(kKeys));
    for (qsizetype i = 0; i < n; ++i) {
        const QString value = values.at(i).trimmed();
        // An empty guideline field is simply left out. An empty value for any other key still goes
        // through and is reported as not a number.
        if (!kKeys[i].field && value.isEmpty()) continue;  // no guideline
        // A line break typed into a field would start a line of its own.
        QString oneLine = value;
        // '#' is replaced as well, because parseSettings cuts a line at '#' and would drop the
        // rest of the value.
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('#'), QLatin1Char(' '));
        text += QByteArray(kKeys[i].name) + " = " + cp1250::encode(oneLine) + "\n";
    }
    SettingsRead read = parseSettings(text);
    // The line numbers would point into generated text the operator never sees, so they are
    // cleared and describe names only the file.
    if (read.problem) read.problem->line = 0;
    return read;
}

SettingsRead parseSettings(const QByteArray& bytes) {
    SettingsRead read;
    QStringList seen;
    // Splitting on '\n' and dropping a trailing '\r' reads both LF and CRLF files. Lines are
    // numbered from 1.
    const QStringList lines = cp1250::decode(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A comment may start anywhere on a line, not only at its beginning.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;

        SettingsProblem p;
        p.line = i + 1;
        // The first '=' splits the line. A further '=' stays in the value and makes it not a
        // number.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            p.kind = SettingsProblem::Kind::NoEquals;
            p.value = line;
            read.problem = p;
            return read;
        }
        p.key = line.left(eq).trimmed();
        p.value = line.mid(eq + 1).trimmed();
        const Key* key = keyNamed(p.key);
        // The checks run as unknown key, repeat, number, then range, so the first one that applies
        // names the problem.
        if (!key) {
            p.kind = SettingsProblem::Kind::UnknownKey;
        } else if (seen.contains(p.key)) {
            p.kind = SettingsProblem::Kind::Repeated;
        } else if (const std::optional<double> v = number(p.value); !v) {
            p.kind = SettingsProblem::Kind::NotANumber;
        } else if (!inRange(*key, *v)) {
            p.kind = SettingsProblem::Kind::OutOfRange;
        } else {
            // A key counts as seen only once it has been accepted, and any bad line ends the parse
            // there.
            seen.append(p.key);
            if (key->field)
                read.settings.*(key->field) = *v;
            else
                read.settings.guideline = *v;
            continue;
        }
        read.problem = p;
        return read;
    }
    return read;
}

SettingsRead readSettings(const QString& path) {
    // A missing file is not a problem: the result holds default settings and no problem.
    if (!QFileInfo::exists(path)) return {};
    const Result<QByteArray> data = fileio::readAll(path);
    if (!data) {
        SettingsRead read;
        read.problem =
            SettingsProblem{SettingsProblem::Kind::Unreadable, 0, {}, {}, data.error().message};
        return read;
    }
    return parseSettings(*data);
}

// Returns the first key, in table order, that is out of range. isfinite is needed because inRange
// alone would accept infinity for every key except alpha, beta and gamma.
std::optional<QString> keyOutOfRange(const Settings& s) {
    for (const Key& k : kKeys) {
        if (!k.field) {
            if (s.guideline && !(std::isfinite(*s.guideline) && inRange(k, *s.guideline)))
                return QString::fromLatin1(k.name);
            continue;
        }
        const double v = s.*(k.field);
        if (!std::isfinite(v) || !inRange(k, v)) return QString::fromLatin1(k.name);
    }
    return std::nullopt;
}

QByteArray formatSettings(const Settings& s) {
    // The written file uses CRLF line ends, which parseSettings accepts, and the header line is a
    // comment that is skipped on reading.
    QByteArray out = "# Characteristic limits by ISO 11929: probabilities and uncertainties\r\n";
    for (const Key& k : kKeys) {
        // With no guideline set, none is written, so reading the file back again gives none.
        if (!k.field && !s.guideline) continue;
        const double v = k.field ? s.*(k.field) : *s.guideline;
        out += QByteArray(k.name) + " = " + formatNumber(v).toLatin1() + "\r\n";
    }
    return out;
}

Status writeSettings(const QString& path, const Settings& settings) {
    // This message is always in English, whatever the window language.
    if (const std::optional<QString> key = keyOutOfRange(settings))
        return Error{QStringLiteral("%1 is out of range (%2)")
                         .arg(*key, rangeText(*key, Language::English))};
    // Only values that passed the same range checks parseSettings applies reach the file.
    return fileio::writeAtomically(path, formatSettings(settings));
}

}  // namespace rad::iso11929
