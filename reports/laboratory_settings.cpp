/*
 * Reads the laboratory's report settings from key = value text into a LaboratorySettings that
 * starts from its defaults, so any key absent from the text keeps its default.
 * parseLaboratorySettings stops at the first bad line and returns an error naming the file and the
 * one-based line. readLaboratorySettings finds the file in a folder and gives the defaults when it
 * is absent. The three accessors then pick a value by determination or by report language.
 */
#include "reports/laboratory_settings.h"

#include "core/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace rad::reports {

namespace {

// Every parse error goes through here, so each message has the same shape: the file name, the line
// number, then the specific problem.
Error lineError(int line, const QString& what) {
    return Error{QCoreApplication::translate("Reports", "%1, riadok %2: %3")
                     .arg(laboratorySettingsFileName())
                     .arg(line)
                     .arg(what)};
}

// Accepts a comma or a dot as the decimal mark, so "0,5" and "0.5" both give 0.5. Zero, negatives,
// infinity, NaN and text that is not a number give nullopt.
std::optional<double> positiveNumber(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

// Only the exact string "226Ra" selects the radium method. Any other determination, including an
// empty or misspelt one, gets the radon method.
QString LaboratorySettings::methodOf(const QString& determination) const {
    return determination == QLatin1String("226Ra") ? method226Ra : method222Rn;
}

double LaboratorySettings::limitOf(const QString& determination) const {
    return determination == QLatin1String("226Ra") ? limit226Ra : limit222Rn;
}

// A reference set in the file is used as given, whatever the report language. Only when it is
// empty does the choice follow the language.
QString LaboratorySettings::referenceIn(ReportLanguage language) const {
    if (!limitReference.isEmpty()) return limitReference;
    return language == ReportLanguage::English ? QStringLiteral("Council Directive 2013/51/Euratom")
                                               : QStringLiteral("smernica Rady 2013/51/Euratom");
}

QString laboratorySettingsFileName() { return QStringLiteral("laboratorium.cfg"); }

Result<LaboratorySettings> parseLaboratorySettings(const QByteArray& bytes) {
    static const QStringList keys = {
        QStringLiteral("name"),          QStringLiteral("address"),
        QStringLiteral("workplace"),     QStringLiteral("method_222Rn"),
        QStringLiteral("method_226Ra"),  QStringLiteral("limit_222Rn"),
        QStringLiteral("limit_226Ra"),   QStringLiteral("limit_reference"),
        QStringLiteral("decision_rule"), QStringLiteral("coverage")};
    LaboratorySettings s;
    QSet<QString> seen;
    // Splitting on LF alone also handles CR LF files, because the trimming below removes the
    // trailing CR.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Everything from the first "#" on is dropped, so no value can hold a "#" character.
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        // The number comes from the index into all lines, so blank and comment lines count too and
        // it matches the line an editor shows.
        const int number = i + 1;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return lineError(
                number,
                QCoreApplication::translate("Reports", "„%1“ nemá tvar kľúč = hodnota").arg(line));
        // Only the first "=" splits the line, so a value may itself contain "=". Keys are compared
        // case-sensitively.
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (!keys.contains(key))
            return lineError(number,
                             QCoreApplication::translate("Reports", "neznámy kľúč „%1“").arg(key));
        // A repeated key is an error; the later line does not replace the earlier one.
        if (seen.contains(key))
            return lineError(
                number,
                QCoreApplication::translate("Reports", "kľúč %1 je zadaný viackrát").arg(key));
        seen.insert(key);
        if (value.isEmpty())
            return lineError(
                number, QCoreApplication::translate("Reports", "kľúč %1 nemá hodnotu").arg(key));
        if (key == QLatin1String("name")) {
            s.laboratory.name = value;
        } else if (key == QLatin1String("address")) {
            s.laboratory.address = value;
        } else if (key == QLatin1String("workplace")) {
            s.laboratory.workplace = value;
        } else if (key == QLatin1String("method_222Rn")) {
            s.method222Rn = value;
        } else if (key == QLatin1String("method_226Ra")) {
            s.method226Ra = value;
        } else if (key == QLatin1String("limit_reference")) {
            s.limitReference = value;
        } else if (key == QLatin1String("decision_rule")) {
            if (value == QLatin1String("simple"))
                s.rule = DecisionRule::SimpleAcceptance;
            else if (value == QLatin1String("guard_band"))
                s.rule = DecisionRule::GuardBand;
            else
                return lineError(number, QCoreApplication::translate(
                                             "Reports",
                                             "decision_rule musí byť simple alebo guard_band, "
                                             "nie „%1“")
                                             .arg(value));
        } else {
            // Reached only by limit_222Rn, limit_226Ra and coverage, the numeric keys left after
            // the branches above.
            const std::optional<double> v = positiveNumber(value);
            if (!v)
                return lineError(number, QCoreApplication::translate(
                                             "Reports", "%1 = %2 nie je číslo väčšie ako 0")
                                             .arg(key, value));
            if (key == QLatin1String("limit_222Rn"))
                s.limit222Rn = *v;
            else if (key == QLatin1String("limit_226Ra"))
                s.limit226Ra = *v;
            else
                s.coverage = *v;
        }
    }
    return s;
}

Result<LaboratorySettings> readLaboratorySettings(const QString& folder) {
    const QString path = QDir(folder).filePath(laboratorySettingsFileName());
    // Only absence gives the defaults. A file that exists but cannot be read returns the read
    // error unchanged.
    if (!QFileInfo::exists(path)) return LaboratorySettings{};
    const auto bytes = fileio::readAll(path);
    if (!bytes) return bytes.error();
    return parseLaboratorySettings(bytes.value());
}

}  // namespace rad::reports
