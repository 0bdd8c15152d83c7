#pragma once

// What the record commands of radtool (customer, sample, person, report)
// share: their options after the command word, and the secrets they read
// from a file or ask for without echo.

#include "core/result.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <istream>
#include <ostream>

namespace rad {

struct Options {
    QMap<QString, QStringList> values;
    QStringList words;
    bool has(const char* o) const { return values.contains(QLatin1String(o)); }
    QString value(const char* o) const { return values.value(QLatin1String(o)).value(0); }
    QStringList all(const char* o) const { return values.value(QLatin1String(o)); }
};

// Options --name VALUE (each once, unless repeatable) and words, in any order;
// "--" ends the options.
Result<Options> parseOptions(const QStringList& arguments, const QStringList& allowed,
                             const QStringList& repeatable = {});

// The first line of a file, without its line end.
Result<QByteArray> firstLine(const QString& path);

// A line of standard input; on a terminal, asked for and not echoed.
QByteArray askSecretLine(std::istream& in, std::ostream& err, const char* prompt);

// A secret: the first line of the file `option` names (relative to `home`)
// when given, else asked for on the terminal without echo (or read from `in`).
Result<QByteArray> secretLine(const Options& options, const char* option, const QString& home,
                              std::istream& in, std::ostream& err, const char* prompt);

}  // namespace rad
