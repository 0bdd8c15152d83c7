#include "journal_command.h"

#include "cli.h"
#include "records/journal.h"
#include "records/journal_list.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "records_options.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

QString storePath(const QString& home) { return QDir(home).filePath(records::storeFileName()); }

// Spool files beside the store hold entries written while it could not be used.
void mentionSpools(const QString& home, std::ostream& err) {
    const QStringList spools =
        QDir(home).entryList({QStringLiteral("zaznamy-spool-*.sqlite")}, QDir::Files, QDir::Name);
    for (const QString& spool : spools) {
        writeError(err, QStringLiteral("%1 holds entries written while the store could not be used")
                            .arg(QDir(home).filePath(spool)));
    }
}

int verify(const QString& home, std::ostream& out, std::ostream& err) {
    auto store = records::SqliteRecordsStore::open(storePath(home),
                                                   records::SqliteRecordsStore::Open::ExistingOnly);
    if (!store) {
        writeError(err, store.error().message);
        return kExitError;
    }
    const auto rows = store.value()->journalRows({});
    const auto head = store.value()->journalHead();
    if (!rows || !head) {
        writeError(err, (rows ? head.error() : rows.error()).message);
        return kExitError;
    }
    const records::ChainCheck check = records::verifyChain(rows.value(), head.value());
    QJsonObject report{{QLatin1String("Whole"), !check.firstBad.has_value()},
                       {QLatin1String("Entries"), static_cast<qint64>(rows->size())}};
    if (check.firstBad) {
        report.insert(QLatin1String("FirstBad"), static_cast<qint64>(*check.firstBad));
        report.insert(QLatin1String("Fault"), records::describe(check.fault));
    }
    writeTextLine(out, QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact)));
    mentionSpools(home, err);
    if (check.firstBad) {
        writeError(err, check.message());
        return 1;
    }
    return kExitOk;
}

int show(const QString& home, const QStringList& arguments, std::ostream& out, std::ostream& err) {
    const auto split =
        splitRecordsArguments(arguments, {QStringLiteral("--since"), QStringLiteral("--until"),
                                          QStringLiteral("--file"), QStringLiteral("--kind")});
    if (!split || !split->words.isEmpty()) {
        writeError(err, split ? QStringLiteral("journal show takes no file names")
                              : split.error().message);
        return kExitError;
    }
    records::JournalQuery query;
    for (const QString& option : {QStringLiteral("--since"), QStringLiteral("--until")}) {
        if (!split->options.contains(option)) continue;
        const Result<QDate> date = parseCommandDate(option, split->options.value(option));
        if (!date) {
            writeError(err, date.error().message);
            return kExitError;
        }
        (option == QLatin1String("--since") ? query.since : query.until) = date.value();
    }
    if (split->options.contains(QStringLiteral("--kind"))) {
        const QString kind = split->options.value(QStringLiteral("--kind"));
        if (!records::kindFromName(kind)) {
            writeError(err, QStringLiteral("--kind must be save, evaluation, run, calibration, "
                                           "chambers, settings, plateau or outside-change"));
            return kExitError;
        }
        query.kind = kind;
    }
    if (split->options.contains(QStringLiteral("--file"))) {
        // A bare name matches the file in any folder; a path names one file.
        query.file =
            records::journalFileFilter(home, split->options.value(QStringLiteral("--file")));
    }
    auto store = records::SqliteRecordsStore::open(storePath(home),
                                                   records::SqliteRecordsStore::Open::ExistingOnly);
    if (!store) {
        writeError(err, store.error().message);
        return kExitError;
    }
    const auto rows = store.value()->journalRows(query);
    if (!rows) {
        writeError(err, rows.error().message);
        return kExitError;
    }
    for (const records::JournalRow& row : rows.value())
        writeTextLine(out, QString::fromUtf8(row.payload));
    return kExitOk;
}

}  // namespace

int runJournalCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                      std::ostream& err) {
    const QString verb = arguments.value(0);
    if (verb == QLatin1String("verify") && arguments.size() == 1) return verify(home, out, err);
    if (verb == QLatin1String("show")) return show(home, arguments.mid(1), out, err);
    writeTextLine(err, QStringLiteral("usage: radtool [--home DIR] journal verify | journal show "
                                      "[--since DATE] [--until DATE] [--file NAME] [--kind KIND]"));
    return kExitError;
}

}  // namespace rad
