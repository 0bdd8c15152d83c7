#pragma once

// A route's spectrum as CSV, for a spreadsheet: UTF-8 with a byte order mark,
// ";" between fields, CR LF after every line, fields quoted as RFC 4180 asks
// (a field holding ";", a quote, CR or LF is put in quotes, its quotes
// doubled), numbers with the decimal separator of the system. A text that a
// spreadsheet would run as a formula (the file name) is written as text:
// see core/csv_field.h.
//
//   Súbor;<the spectrum file, or empty>
//   Trasa;<route>
//   Čas merania [s];<SpectrumTime>
//   ROI;<first>;<last>;<integral>     one line per region in force
//   channel;counts
//   1;<count>
//   ...
//   256;<count>

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace rad {

struct Context;
class SpectrumViews;

// One CSV field, quoted when it must be; a formula-like text shown as text.
QString csvField(const QString& text);

QByteArray spectrumCsv(const Context& ctx, const SpectrumViews& views, int route);

// "Export do CSV" of a view: a save dialog in "DATA", the overwrite question,
// then the file written whole or not at all. A failure is shown. True when
// the file was written.
bool ExportSpectrumCsv(Context& ctx, const SpectrumViews& views, int route);

}  // namespace rad
