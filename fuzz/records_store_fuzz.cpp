// The records store (zaznamy.sqlite) as the programs and radtool open it:
// whatever the file holds, opening, verifying the journal, searching the
// register and journaling must not crash, and a file the store refuses is
// left exactly as it was (the entries go to a spool beside it).

#include "records/journal.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rad::records;
    static QTemporaryDir dir;
    QDir folder(dir.path());
    for (const QString& name : folder.entryList(QDir::Files)) folder.remove(name);
    const QString path = folder.filePath(storeFileName());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(bytes);
    }

    bool refused = false;
    {
        auto store = SqliteRecordsStore::open(path, SqliteRecordsStore::Open::ExistingOnly);
        refused = !store;
        if (store) {
            const auto rows = store.value()->journalRows({});
            const auto head = store.value()->journalHead();
            if (rows && head) (void)verifyChain(rows.value(), head.value());
            RegisterQuery query;
            query.text = QStringLiteral("a%_");
            (void)store.value()->searchRegister(query);
            (void)store.value()->knownFile(QStringLiteral("/lab/DATA/den.rad"));
        }
    }
    if (refused && readAll(path) != bytes) std::abort();

    RecordsSeams seams = systemSeams(QStringLiteral("fuzz"), dir.path());
    Records records(dir.path(), seams);
    (void)records.journal({EntryKind::Run, {QStringLiteral("/lab/DATA/den.rad"), 1, 2}, {}});
    if (refused && readAll(path) != bytes) std::abort();
    return 0;
}
