#pragma once

// The register as a person reads it: a list of result rows with their columns,
// each value as the store gives it (a number as a number, a text as it was
// written), and the list as CSV. A spreadsheet workbook of it is written
// above, where the workbook writer is (output/register_export.h).

#include "records/records_store.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace rad::records {

// The columns of the list, in order.
enum class RegisterColumn {
    File,
    Route,
    Row,
    Kind,
    SampleCode,
    Description,
    Chamber,
    Sampling,
    Circulation,
    Start,
    BackgroundCounts,
    BackgroundTime,
    SampleCounts,
    SampleTime,
    Activity,
    Uncertainty,
    Nva,
    Nda,
    Efficiency,
    Count
};

// The column headers, in their source texts: the exports keep them, the
// window shows them translated (context "Records").
QStringList registerHeaders();
// The same headers as the window shows them, with their units (source texts,
// context "Records").
QStringList registerScreenHeaders();

// The kinds a results row can have, as the kind pick list offers them.
QStringList registerRowKinds();
// The entries of a pick list: `known` with `more` added, blanks trimmed,
// empty ones dropped, each once ignoring case, sorted ignoring case.
QStringList pickList(const QStringList& known, const QStringList& more);
// The entry of `list` that `text` names ignoring case; else `text` itself.
QString pickListEntry(const QStringList& list, const QString& text);

// One value of a row: the route and row and the numeric values that hold a
// number are numbers; everything else is text; an empty cell is empty.
struct RegisterValue {
    enum class Type { Empty, Text, Number };
    Type type = Type::Empty;
    QString text;  // Text: the text; Number: the number as the list shows it
    double number = 0;
};
RegisterValue registerValue(const RegisterRow& row, RegisterColumn column);

// Whether a row's results file is on this station's disk: a row from the
// server may be another station's, whose path means nothing here (or names
// another file). `station` is this station's name, empty without a server.
bool isOwnRow(const RegisterRow& row, const QString& station);
// What the window says instead of opening another station's file.
QString otherStationText(const RegisterRow& row);

// The list as CSV: UTF-8 with a byte order mark, a header line, ";" between
// fields, CR LF after each line; numbers with `decimalSeparator`, texts
// quoted and kept from running as formulas.
QByteArray registerCsv(const std::vector<RegisterRow>& rows, QChar decimalSeparator);

}  // namespace rad::records
