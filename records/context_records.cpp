/*
 * Thin helpers between the program's context and its records. Each one that touches the records
 * does nothing when the context keeps none, and journalChange drops the journal's result. The
 * results-file helpers give paths in the absolute, cleaned form the records name files by.
 * currentResultsFile tries three sources in turn: the records' tables file, then the run state's
 * file name, then the caption.
 */
#include "records/context_records.h"

#include "core/context.h"
#include "records/records.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>

namespace rad {

void journalChange(Context& ctx, records::EntryKind kind, const records::Subject& subject,
                   const QJsonObject& details) {
    if (!ctx.records) return;
    // A failure has been told by the records' notice; the change itself stands.
    (void)ctx.records->journal({kind, subject, details});
}

QString currentResultsFile(const Context& ctx) {
    // The records' tables file, once set, wins over both the run state and the caption.
    if (ctx.records && !ctx.records->tablesFile().isEmpty()) return ctx.records->tablesFile();
    QString file = ctx.state.ResultsFileName.trimmed();
    if (file.isEmpty()) {
        // The caption ends in "[path]" once a results file was saved or loaded.
        const QString& caption = ctx.resultsCaption;
        const qsizetype open = caption.lastIndexOf(QLatin1Char('['));
        // For a caption "Results [C:/x.csv]", `open` is the index of '[' and mid takes size - open
        // - 2 characters, which is exactly the text between the brackets.
        if (open >= 0 && caption.endsWith(QLatin1Char(']')))
            file = caption.mid(open + 1, caption.size() - open - 2).trimmed();
    }
    if (file.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

void setTablesFile(Context& ctx, const QString& path) {
    if (!ctx.records) return;
    const QString file = path.trimmed();
    ctx.records->setTablesFile(
        file.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
}

QString storedNumberText(float value) {
    char text[32];
    const auto done = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, done.ptr - text);
}

QJsonObject oldNew(const QJsonValue& before, const QJsonValue& after) {
    return {{QLatin1String("old"), before}, {QLatin1String("new"), after}};
}

}  // namespace rad
