#pragma once

// The journal as a person reads it: one line per entry (sequence number, local
// time, user, kind, what it concerns, a short summary), the old and new values
// of one entry, a row's history, and the listed entries as CSV.

#include "records/cell_diff.h"
#include "records/records_store.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace rad::records {

// The eight kinds of entry by their names, in the order of EntryKind.
QStringList entryKindNames();
// A kind of entry as a person reads it ("Uloženie", "Kalibrácia", ...), in
// the window's language; a name it does not know stays as it is. What the
// store and the CSV keep is the name.
QString entryKindText(const QString& kind);

// A route table's column header, or a header cell's text, in the window's
// language (the headers are stored as the files hold them).
QString columnText(const QString& header);

// How a person names the file of a journal filter: a bare name matches the
// file in any folder; a path (relative to `home`) names one file by the
// records' key of it, its absolute, cleaned path. Empty stays empty.
QString journalFileFilter(const QString& home, const QString& text);

struct JournalLine {
    std::int64_t seq = 0;
    QString local;  // "yyyy-MM-dd HH:mm:ss"
    QString user;
    QString kind;
    QString file;
    int route = 0;
    int row = 0;
    QString summary;        // a sentence, in the window's language
    QString summarySource;  // the same in the programs' own texts, for the CSV
    QJsonObject details;
};

// The lines of the rows. With `only`, the history of that row: the entries
// about it, and the saves and outside changes that touched one of its cells
// or added or removed it (a save concerns the whole file).
std::vector<JournalLine> journalLines(const std::vector<JournalRow>& rows,
                                      const std::optional<RowRef>& only = std::nullopt);

// The changed cells a save or an outside change lists (of row `only`, when given).
std::vector<CellChange> entryCells(const QJsonObject& details,
                                   const std::optional<RowRef>& only = std::nullopt);
// Whether an entry of `kind` lists changed cells.
bool listsCells(const QString& kind);

// The details of any other entry as "key: value" lines, keys in order;
// nested objects as "key.inner: value", arrays as compact JSON.
QStringList detailLines(const QJsonObject& details);

// One value an entry changed: what it is (a field's or a setting's own
// name), its old and its new value.
struct ValueChange {
    QString what;
    QString oldText;
    QString newText;
    friend bool operator==(const ValueChange&, const ValueChange&) = default;
};
// The old and new values of an entry's details: the fields of a
// calibration's "old" and "new", and every {"old", "new"} pair, however deep
// (named by its path).
std::vector<ValueChange> valueChanges(const QJsonObject& details);
// Whether an entry of `kind` is shown as its old and new values.
bool listsValues(const QString& kind);

// The column headers of the list and of its CSV, in their source texts: the
// CSV keeps them, the window shows them translated (context "Records").
QStringList journalHeaders();

// The lines as CSV: UTF-8 with a byte order mark, ";" between fields, CR LF
// after each line, texts quoted and kept from running as formulas. The kind
// is its name and the summary in the programs' own texts, whatever the
// window's language. The last column holds each entry's details as compact
// JSON.
QByteArray journalCsv(const std::vector<JournalLine>& lines);

}  // namespace rad::records
