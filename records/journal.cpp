#include "records/journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <array>
#include <map>

namespace rad::records {

namespace {

struct KindName {
    EntryKind kind;
    const char* name;
};

constexpr std::array<KindName, 12> kKindNames{{
    {EntryKind::Save, "save"},
    {EntryKind::Evaluation, "evaluation"},
    {EntryKind::Run, "run"},
    {EntryKind::Calibration, "calibration"},
    {EntryKind::Chambers, "chambers"},
    {EntryKind::Settings, "settings"},
    {EntryKind::Plateau, "plateau"},
    {EntryKind::OutsideChange, "outside-change"},
    {EntryKind::Sample, "sample"},
    {EntryKind::Customer, "customer"},
    {EntryKind::Personnel, "personnel"},
    {EntryKind::Report, "report"},
}};

QString utcText(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString localText(const QDateTime& local) {
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The sequence number a payload names; -1 when it names none.
std::int64_t payloadSeq(const QByteArray& payload) {
    const std::optional<QJsonObject> object = readPayload(payload);
    if (!object) return -1;
    return object->value(QLatin1String("seq")).toInteger(-1);
}

}  // namespace

QString kindName(EntryKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) return QString::fromLatin1(k.name);
    }
    return {};
}

std::optional<EntryKind> kindFromName(const QString& name) {
    for (const KindName& k : kKindNames) {
        if (name == QLatin1String(k.name)) return k.kind;
    }
    return std::nullopt;
}

QString journalPath(const QString& path) {
    if (path.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QByteArray chainStart() { return QByteArray(64, '0'); }

QByteArray chainHash(const QByteArray& previous, const QByteArray& payload) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous);
    hash.addData(payload);
    return hash.result().toHex();
}

QByteArray entryPayload(std::int64_t seq, const Entry& entry, const Origin& origin,
                        const EntryStamp& stamp) {
    // QJsonObject keeps its keys sorted, and the compact form has no blanks:
    // the same entry gives the same bytes on every machine.
    QJsonObject o;
    o.insert(QLatin1String("seq"), static_cast<qint64>(seq));
    o.insert(QLatin1String("utc"), utcText(stamp.utc));
    o.insert(QLatin1String("local"), localText(stamp.local));
    o.insert(QLatin1String("user"), origin.user);
    o.insert(QLatin1String("host"), origin.host);
    o.insert(QLatin1String("program"), origin.program);
    o.insert(QLatin1String("version"), origin.version);
    o.insert(QLatin1String("folder"), origin.folder);
    // Entries of a station that writes to a server carry its name; a
    // folder's own store has one station and leaves it out.
    if (!origin.station.isEmpty()) o.insert(QLatin1String("station"), origin.station);
    // The person only where the personnel list names one: other entries
    // keep the bytes they always had.
    if (!origin.person.isEmpty()) o.insert(QLatin1String("person"), origin.person);
    o.insert(QLatin1String("kind"), kindName(entry.kind));
    o.insert(QLatin1String("file"), entry.subject.file);
    o.insert(QLatin1String("route"), entry.subject.route);
    o.insert(QLatin1String("row"), entry.subject.row);
    o.insert(QLatin1String("details"), entry.details);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

JournalIndex entryIndex(const Entry& entry, const EntryStamp& stamp) {
    return {kindName(entry.kind), entry.subject.file, entry.subject.route,
            entry.subject.row,    utcText(stamp.utc), localText(stamp.local)};
}

std::optional<QJsonObject> readPayload(const QByteArray& payload) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

QString describe(ChainFault fault) {
    switch (fault) {
        case ChainFault::Changed:
            return QStringLiteral("changed");
        case ChainFault::Removed:
            return QStringLiteral("removed");
        case ChainFault::Inserted:
            return QStringLiteral("inserted");
        case ChainFault::Reordered:
            return QStringLiteral("reordered");
        case ChainFault::Head:
            return QStringLiteral("head");
        case ChainFault::Base:
            return QStringLiteral("base");
    }
    return {};
}

QString ChainCheck::message() const {
    if (!firstBad) return QStringLiteral("journal whole: %1 entries").arg(entries);
    const QString n = QString::number(*firstBad);
    switch (fault) {
        case ChainFault::Changed:
            if (!column.isEmpty())
                return QStringLiteral(
                           "journal broken: entry %1 was changed: its %2 column "
                           "differs from its payload")
                    .arg(n, column);
            break;
        case ChainFault::Reordered:
            return QStringLiteral("journal broken: order changed at %1").arg(n);
        case ChainFault::Head:
            return QStringLiteral("journal broken: the head differs from entry %1").arg(n);
        case ChainFault::Base:
            return QStringLiteral(
                       "journal broken: entry %1 does not continue from the base (journal_base)")
                .arg(n);
        default:
            break;
    }
    return QStringLiteral("journal broken: entry %1 was %2").arg(n, describe(fault));
}

namespace {

// The first stored column that says something else than the payload; empty
// when they agree. An entry written before its station was put into the
// payload carries none, and its station column is taken as it is.
QString differingColumn(const JournalRow& row, const QJsonObject& payload) {
    const JournalIndex& c = row.columns;
    const std::array<std::pair<const char*, QJsonValue>, 6> columns{{
        {"kind", c.kind},
        {"file", c.file},
        {"route", c.route},
        {"row", c.row},
        {"utc", c.utc},
        {"local", c.local},
    }};
    for (const auto& [name, stored] : columns) {
        if (payload.value(QLatin1String(name)) != stored) return QString::fromLatin1(name);
    }
    return {};
}

bool stationDiffers(const JournalRow& row, const std::optional<QJsonObject>& payload) {
    if (!row.stationStored || !payload) return false;
    const QJsonValue station = payload->value(QLatin1String("station"));
    return !station.isUndefined() && station != QJsonValue(row.station);
}

// Whether a row after `from` carries the payload of entry `seq`.
bool laterRowNames(const std::vector<JournalRow>& rows, std::size_t from, std::int64_t seq) {
    for (std::size_t j = from + 1; j < rows.size(); ++j) {
        if (payloadSeq(rows[j].payload) == seq) return true;
    }
    return false;
}

}  // namespace

ChainCheck verifyChain(const std::vector<JournalRow>& rows, const JournalHead& head) {
    ChainCheck check;
    auto bad = [&check](std::int64_t seq, ChainFault fault, const QString& column = {}) {
        check.firstBad = seq;
        check.fault = fault;
        check.column = column;
        return check;
    };
    const bool based = !head.baseHash.isEmpty();
    QByteArray previous = based ? head.baseHash : chainStart();
    std::int64_t expected = head.baseSeq + 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        ++check.entries;
        const std::optional<QJsonObject> object = readPayload(row.payload);
        // An entry put under another station's name is that station's no more.
        if (stationDiffers(row, object))
            return bad(row.seq, ChainFault::Changed, QStringLiteral("station"));
        // The first entry chains from the base, but the base names another number.
        if (i == 0 && based && row.seq != expected && chainHash(previous, row.payload) == row.hash)
            return bad(row.seq, ChainFault::Base);
        // A gap: the entry that stood there is gone.
        if (row.seq > expected) return bad(expected, ChainFault::Removed);
        if (row.seq < expected) return bad(row.seq, ChainFault::Inserted);
        const std::int64_t named = payloadSeq(row.payload);
        // Entry `expected` is still there, further on: entries changed places.
        if (named > expected && laterRowNames(rows, i, expected))
            return bad(expected, ChainFault::Reordered);
        if (chainHash(previous, row.payload) != row.hash) {
            // A later entry moved down to close a gap.
            if (named > expected) return bad(expected, ChainFault::Removed);
            if (named >= 0 && named < expected) return bad(expected, ChainFault::Inserted);
            // The next entry still chains from the one before: this one was put between.
            const bool skipped =
                i + 1 < rows.size() && chainHash(previous, rows[i + 1].payload) == rows[i + 1].hash;
            if (skipped || row.seq > head.seq) return bad(expected, ChainFault::Inserted);
            // The first entry after a base whose own hash still holds the chain
            // after it: either it or the base is not as written.
            const bool hashHolds =
                i + 1 < rows.size() ? chainHash(row.hash, rows[i + 1].payload) == rows[i + 1].hash
                                    : row.seq == head.seq && row.hash == head.hash;
            if (i == 0 && based && hashHolds) return bad(expected, ChainFault::Base);
            return bad(expected, ChainFault::Changed);
        }
        if (named != expected) return bad(expected, ChainFault::Changed);
        // Chained, but beyond the last entry the store wrote.
        if (row.seq > head.seq) return bad(expected, ChainFault::Inserted);
        if (const QString column = differingColumn(row, *object); !column.isEmpty())
            return bad(expected, ChainFault::Changed, column);
        if (row.seq == head.seq && row.hash != head.hash) return bad(expected, ChainFault::Head);
        previous = row.hash;
        ++expected;
    }
    if (head.seq >= expected) return bad(expected, ChainFault::Removed);
    return check;
}

std::vector<StationCheck> verifyStations(const std::vector<JournalRow>& rows,
                                         const std::vector<JournalHead>& heads) {
    std::map<QString, std::vector<JournalRow>> byStation;
    for (const JournalRow& row : rows) byStation[row.station].push_back(row);
    std::map<QString, JournalHead> headOf;
    for (const JournalHead& head : heads) headOf[head.station] = head;
    for (const auto& [station, ignored] : byStation)
        headOf.try_emplace(station, JournalHead{station});
    std::vector<StationCheck> checks;
    for (const auto& [station, head] : headOf) {
        std::vector<JournalRow>& chain = byStation[station];
        std::sort(chain.begin(), chain.end(),
                  [](const JournalRow& a, const JournalRow& b) { return a.seq < b.seq; });
        checks.push_back({station, verifyChain(chain, head)});
    }
    return checks;
}

}  // namespace rad::records
