/*
 * Splits a record command's arguments into --name VALUE options and plain words, and reads secrets
 * either from the first line of a file or from standard input. parseOptions takes the argument
 * after each option as its value, so an option is never followed directly by another option.
 * secretLine uses the file when its option is present, resolving it against the home folder;
 * otherwise it calls askSecretLine, which on a Unix terminal turns echo off while reading and
 * restores it afterwards.
 */
#include "command_options.h"

#include "core/file_io.h"

#include <QDir>

#include <algorithm>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace rad {

Result<Options> parseOptions(const QStringList& arguments, const QStringList& allowed,
                             const QStringList& repeatable) {
    Options parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--")) {
            parsed.words += arguments.mid(i + 1);
            break;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            parsed.words.append(a);
            continue;
        }
        if (!allowed.contains(a) && !repeatable.contains(a))
            return Error{QStringLiteral("unknown option %1").arg(a)};
        // Every option takes the next argument as its value, even one beginning with "--". For
        // example, --file --x stores "--x" under --file.
        if (i + 1 >= arguments.size()) return Error{QStringLiteral("%1 needs a value").arg(a)};
        // A repeatable option collects its values in order, while a second use of any other option
        // is refused.
        if (parsed.values.contains(a) && !repeatable.contains(a))
            return Error{QStringLiteral("%1 given twice").arg(a)};
        parsed.values[a].append(arguments.at(++i));
    }
    return parsed;
}

// The records of the folder, with entries naming the person of the user.
Result<QByteArray> firstLine(const QString& path) {
    Result<QByteArray> bytes = fileio::readAll(path);
    if (!bytes) return bytes.error();
    QByteArray line = bytes.value();
    const qsizetype end = line.indexOf('\n');
    if (end >= 0) line.truncate(end);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

QByteArray askSecretLine(std::istream& in, std::ostream& err, const char* prompt) {
    bool silenced = false;
#ifdef Q_OS_UNIX
    termios saved{};
    // Echo is only changed when the stream is the process's own standard input and that input is a
    // terminal. Any other stream is read plainly, with no prompt.
    const bool terminal = &in == &std::cin && isatty(STDIN_FILENO);
    if (terminal) {
        err << prompt << std::flush;
        if (tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH discards input typed before the change, and silenced records whether echo
            // must be restored afterwards.
            silenced = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
    }
#else
    (void)prompt;
#endif
    std::string line;
    std::getline(in, line);
#ifdef Q_OS_UNIX
    if (silenced) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        err << '\n' << std::flush;
    }
#endif
    (void)silenced;
    // Strips the CR that a CRLF line end leaves behind.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    QByteArray secret = QByteArray::fromStdString(line);
    // Overwrites the std::string's characters once they have been copied into the result.
    std::fill(line.begin(), line.end(), '\0');
    return secret;
}

Result<QByteArray> secretLine(const Options& options, const char* option, const QString& home,
                              std::istream& in, std::ostream& err, const char* prompt) {
    if (options.has(option)) return firstLine(QDir(home).filePath(options.value(option)));
    return askSecretLine(in, err, prompt);
}

}  // namespace rad
