#pragma once

// Fields of the CSV files the programs write for a spreadsheet (the results
// export, a spectrum): ";" between fields, quoted as RFC 4180 asks.
//
// A spreadsheet takes a field that begins with "=", "+", "-" or "@" (or with a
// tab or a CR, which some of them skip first) for a formula and runs it. A
// results file from elsewhere can carry such a text, so a text field that
// begins so is written with an apostrophe in front, which makes the
// spreadsheet show it as text. A number ("-5", "-2,7780E-01") stays as it is.

#include <QString>

namespace rad::csv {

// The field as it stands, quoted when it holds ";", a quote, CR or LF.
QString quoted(const QString& text);

// A whole decimal number: sign, digits with one "." or "," at most, an
// optional exponent.
bool isNumber(const QString& text);

// A text field: a text a spreadsheet would run as a formula gets a leading
// apostrophe; then quoted as needed.
QString textField(const QString& text);

}  // namespace rad::csv
