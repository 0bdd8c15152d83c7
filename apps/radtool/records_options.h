#pragma once

// The options of radtool's records commands (journal, register): each takes
// a value, and dates are ISO "YYYY-MM-DD" or "DD.MM.YYYY".

#include "core/result.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace rad {

struct RecordsArguments {
    QMap<QString, QString> options;  // "--text" -> "vzorka"
    QStringList words;               // everything else, in order
};

// Splits `arguments` into options that take a value (only `allowed` ones)
// and the other words. "--" ends the options.
Result<RecordsArguments> splitRecordsArguments(const QStringList& arguments,
                                               const QStringList& allowed);

// A date as a person gives one on the command line.
Result<QDate> parseCommandDate(const QString& option, const QString& text);

}  // namespace rad
