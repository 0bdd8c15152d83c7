/*
 * Parses the arguments of the records commands. It splits them into plain words and options that
 * take a value, and it reads a date in either of two formats.
 */
#include "records_options.h"

namespace rad {

Result<RecordsArguments> splitRecordsArguments(const QStringList& arguments,
                                               const QStringList& allowed) {
    RecordsArguments split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // After "--", every remaining argument is a word, even one that starts with "--".
        if (a == QLatin1String("--")) {
            split.words += arguments.mid(i + 1);
            break;
        }
        // An argument not starting with "--" is a word, so a single "-" or a negative number stays
        // a word.
        if (!a.startsWith(QLatin1String("--"))) {
            split.words.append(a);
            continue;
        }
        // An option always takes the next argument as its value, even one starting with "--"; for
        // example, "--text --kind" makes "--kind" the text.
        if (!allowed.contains(a)) return Error{QStringLiteral("unknown option %1").arg(a)};
        if (i + 1 >= arguments.size()) return Error{QStringLiteral("%1 needs a value").arg(a)};
        if (split.options.contains(a)) return Error{QStringLiteral("%1 given twice").arg(a)};
        split.options.insert(a, arguments.at(++i));
    }
    return split;
}

Result<QDate> parseCommandDate(const QString& option, const QString& text) {
    // ISO is tried first, then day.month.year; the first format that gives a valid date wins, and
    // a day that does not exist fails both.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid()) return date;
    }
    return Error{
        QStringLiteral("%1 takes a date YYYY-MM-DD or DD.MM.YYYY, not \"%2\"").arg(option, text)};
}

}  // namespace rad
