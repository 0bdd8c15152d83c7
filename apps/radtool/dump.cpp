/*
 * Picks a dump function for a file by matching its bare file name against the wildcard patterns of
 * one static table, then reads the whole file and hands its bytes to that function. The table is
 * scanned in order and the first matching pattern wins, so a name that fits two entries takes the
 * earlier one. An unknown name or a folder is refused before anything is read.
 */
#include "dump.h"

#include "chamber_dump.h"
#include "core/file_io.h"
#include "plateau_dump.h"
#include "record_dump.h"
#include "results_dump.h"
#include "settings_dump.h"
#include "spectrum_dump.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace rad {

namespace {

bool nameMatches(const QString& pattern, const QString& fileName) {
    // wildcardToRegularExpression anchors the pattern to the whole name, so "*.uci" matches
    // "A.UCI" but not "A.UCI.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

// The patterns in table order, for the unknown-kind error: "zelvan.cfg, morvik.cfg, komory.cfg,
// *.rad, ...".
QString knownKinds() {
    QStringList names;
    for (const DumpKind& kind : dumpKinds()) names.append(kind.namePattern);
    return names.join(QStringLiteral(", "));
}

}  // namespace

const std::vector<DumpKind>& dumpKinds() {
    // Built on the first call and never changed, so the pointers dumpKindFor returns into it stay
    // valid.
    static const std::vector<DumpKind> kinds = {
        {QStringLiteral("zelvan.cfg"), dumpSettingsFile},
        {QStringLiteral("morvik.cfg"), dumpSettingsFile},
        {QStringLiteral("komory.cfg"), dumpChamberFile},
        {QStringLiteral("*.rad"), dumpResultsFile},
        {QStringLiteral("*.uci"), dumpEfficiencyRecord},
        {QStringLiteral("*.poz"), dumpBackgroundRecord},
        {QStringLiteral("*.sp1"), dumpSpectrumFile},
        {QStringLiteral("*.sp2"), dumpSpectrumFile},
        {QStringLiteral("*.plt"), dumpPlateauFile},
    };
    return kinds;
}

const DumpKind* dumpKindFor(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    for (const DumpKind& kind : dumpKinds()) {
        if (nameMatches(kind.namePattern, fileName)) return &kind;
    }
    return nullptr;
}

Result<JsonValue> dumpFile(const QString& path) {
    const DumpKind* kind = dumpKindFor(path);
    if (!kind) {
        return Error{
            QStringLiteral("%1: unknown kind of file (known: %2)").arg(path, knownKinds())};
    }
    // Checked after the kind, so a folder with a known-looking name gets this message rather than
    // a read error.
    if (QFileInfo(path).isDir()) {
        return Error{QStringLiteral("%1: cannot read: it is a folder").arg(path)};
    }
    auto data = fileio::readAll(path);
    if (!data) return Error{QStringLiteral("%1: cannot read: %2").arg(path, data.error().message)};
    return kind->dump(data.value());
}

}  // namespace rad
