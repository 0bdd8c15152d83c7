#pragma once

// JSON text for radtool's output: UTF-8, two-space indentation, one member
// per line, arrays of plain values on one line.

#include "json_value.h"

#include <QByteArray>
#include <QString>

namespace rad::json {

// The whole value as text, without a final newline.
QByteArray toText(const JsonValue& value);

// A string literal with its quotes: quotes, backslashes and control
// characters escaped, everything else as UTF-8.
QByteArray quoted(const QString& text);

// A single-precision number with 9 significant digits, enough to give back
// the same float when read (0.1f is 0.100000001, 2.5f is 2.5). JSON has no
// NaN or infinity, so those become the strings "NaN", "Infinity", "-Infinity".
QByteArray single(float value);
// A double in its shortest form that reads back the same; non-finite values as single() writes
// them.
QByteArray real(double value);

}  // namespace rad::json
