/*
 * Reads and writes kontrola.cfg, the control-chart baselines: lines of the form
 * NAME;efficiency|background;FIRST;LAST in code page 1250. Baselines are keyed by chamber name
 * without trailing blanks together with the kind. Each of find, set and remove trims the name
 * first, so a blank-filled 10-character registry name matches. Parsing never fails as a whole.
 * Each bad line is skipped and a message naming the file and line goes into `problems`, while the
 * good lines are kept.
 */
#include "chambers/control_baseline.h"

#include "core/cp1250.h"
#include "core/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rad::control {

namespace {

// An entry number must be a whole number of at least 1 once trimmed: " 12 " gives 12, "0" and "x"
// give none.
std::optional<int> entryNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

// Only trailing blanks are removed. Leading blanks and other whitespace stay part of the name.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

}  // namespace

// Any kind other than Background is written as "efficiency".
QString kindKeyword(Kind kind) {
    return kind == Kind::Background ? QStringLiteral("background") : QStringLiteral("efficiency");
}

std::optional<Kind> kindFromKeyword(const QString& word) {
    if (word == QLatin1String("efficiency")) return Kind::Efficiency;
    if (word == QLatin1String("background")) return Kind::Background;
    return std::nullopt;
}

QString baselineFileName() { return QStringLiteral("kontrola.cfg"); }

QString trimmedName(const QString& registryName) { return withoutTrailingBlanks(registryName); }

const Baseline* Baselines::find(const QString& name, Kind kind) const {
    const QString key = withoutTrailingBlanks(name);
    for (const Baseline& b : lines) {
        if (b.name == key && b.kind == kind) return &b;
    }
    return nullptr;
}

// Replaces the entry with the same trimmed name and kind, or appends one. The pair therefore
// appears at most once.
void Baselines::set(const Baseline& baseline) {
    Baseline b = baseline;
    b.name = withoutTrailingBlanks(b.name);
    for (Baseline& existing : lines) {
        if (existing.name == b.name && existing.kind == b.kind) {
            existing = b;
            return;
        }
    }
    lines.push_back(b);
}

void Baselines::remove(const QString& name, Kind kind) {
    const QString key = withoutTrailingBlanks(name);
    std::erase_if(lines, [&](const Baseline& b) { return b.name == key && b.kind == kind; });
}

Baselines parseBaselines(const QByteArray& bytes) {
    Baselines out;
    // Splitting on '\n' and chopping a trailing '\r' reads both LF and CRLF files.
    const QStringList lines = cp1250::decode(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        if (line.trimmed().isEmpty()) continue;
        const QString where = QCoreApplication::translate("Chambers", "%1, riadok %2: ")
                                  .arg(baselineFileName())
                                  .arg(i + 1);
        QStringList fields;
        QString rest = line;
        // Fields are split from the right, at most three times, so the name may itself contain
        // ';'. For example, "A;B;efficiency;1;5" gives the name "A;B" and the fields efficiency, 1
        // and 5.
        for (int k = 0; k < 3; ++k) {
            const qsizetype semi = rest.lastIndexOf(QLatin1Char(';'));
            if (semi < 0) break;
            fields.prepend(rest.mid(semi + 1));
            rest.truncate(semi);
        }
        if (fields.size() != 3) {
            out.problems.append(
                where + QCoreApplication::translate(
                            "Chambers", "„%1“ nemá tvar NÁZOV;efficiency|background;PRVÝ;POSLEDNÝ")
                            .arg(line));
            continue;
        }
        Baseline b;
        b.name = withoutTrailingBlanks(rest);
        const std::optional<Kind> kind = kindFromKeyword(fields[0].trimmed());
        const std::optional<int> first = entryNumber(fields[1]);
        const std::optional<int> last = entryNumber(fields[2]);
        // The checks run in order and only the first failure of a line is reported.
        if (b.name.isEmpty()) {
            out.problems.append(where +
                                QCoreApplication::translate("Chambers", "chýba názov komory"));
        } else if (!kind) {
            out.problems.append(
                where +
                QStringLiteral("druh „%1“ nie je efficiency ani background").arg(fields[0]));
        } else if (!first || !last) {
            out.problems.append(where +
                                QCoreApplication::translate(
                                    "Chambers", "čísla záznamov musia byť celé čísla od 1"));
        } else if (*last < *first) {
            out.problems.append(where + QCoreApplication::translate(
                                            "Chambers", "posledný záznam %1 je pred prvým %2")
                                            .arg(*last)
                                            .arg(*first));
        } else if (out.find(b.name, *kind)) {
            out.problems.append(
                where + QCoreApplication::translate("Chambers", "komora %1 (%2) je zadaná viackrát")
                            .arg(b.name, fields[0].trimmed()));
        } else {
            b.kind = *kind;
            b.range = {*first, *last};
            out.lines.push_back(b);
        }
    }
    return out;
}

Baselines readBaselines(const QString& path) {
    // A missing file is no error: no baselines and no problems. A file that cannot be read yields
    // one problem.
    if (!QFileInfo::exists(path)) return {};
    const Result<QByteArray> data = fileio::readAll(path);
    if (!data) {
        Baselines none;
        none.problems.append(baselineFileName() + QStringLiteral(": ") + data.error().message);
        return none;
    }
    return parseBaselines(*data);
}

// Each baseline becomes one CRLF-terminated line in the same field order the parser reads; an
// empty set gives empty bytes.
QByteArray formatBaselines(const Baselines& baselines) {
    QByteArray out;
    for (const Baseline& b : baselines.lines) {
        out += cp1250::encode(b.name + QLatin1Char(';') + kindKeyword(b.kind) + QLatin1Char(';') +
                              QString::number(b.range.first) + QLatin1Char(';') +
                              QString::number(b.range.last)) +
               "\r\n";
    }
    return out;
}

Status writeBaselines(const QString& path, const Baselines& baselines) {
    return fileio::writeAtomically(path, formatBaselines(baselines));
}

}  // namespace rad::control
