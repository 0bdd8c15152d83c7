/*
 * Replaces service password 1 or 2 in the folder's password file with the first line of `in`, then
 * records in the folder's journal that the password changed. setServicePassword works in a fixed
 * order: choose the password, read and check the line, report faults of the existing file, store
 * the password, and only after a successful store open the records to write a Settings entry.
 * runSetPassword adapts it to the command table, using the current directory when no home is
 * given.
 */
#include "set_password.h"

#include "core/password_store.h"
#include "records/journal.h"
#include "records/records.h"
#include "samples/sample_book.h"
#include "records/settings_records.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>
#include <string>

namespace rad {

namespace {

// Writes the prefixed text as UTF-8 bytes, then flushes after the newline so each notice appears
// at once.
void say(std::ostream& err, const QString& text) {
    const QByteArray bytes = (QStringLiteral("radtool: ") + text).toUtf8();
    err.write(bytes.constData(), bytes.size());
    err << '\n' << std::flush;
}

}  // namespace

int setServicePassword(const QString& home, const QString& which, std::istream& in,
                       std::ostream& err) {
    ServicePassword password;
    // Only the exact texts "1" and "2" are accepted; anything else is rejected before `in` is
    // read.
    if (which == QLatin1String("1")) {
        password = ServicePassword::First;
    } else if (which == QLatin1String("2")) {
        password = ServicePassword::Second;
    } else {
        say(err, QStringLiteral("set-password takes 1 or 2"));
        return kExitError;
    }

    std::string line;
    // Only one line is read, and a trailing carriage return from a CRLF line end is dropped so it
    // does not become part of the password.
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString text = QString::fromStdString(line);
    // An empty line, as when `in` is empty, is refused before the password file is touched.
    if (text.isEmpty()) {
        say(err, QStringLiteral("the new password is empty; nothing was changed"));
        return kExitError;
    }

    const QString path = QDir(home).filePath(passwordFileName());
    // Faults found in the current file are printed but do not stop the store.
    for (const QString& problem : readPasswordFile(path).problems) say(err, problem);
    // A failed store reports the file's native path with the reason and leaves the journal
    // untouched.
    if (const Status stored = storePassword(path, password, text); !stored) {
        say(err, QStringLiteral("%1: %2; nothing was changed")
                     .arg(QDir::toNativeSeparators(path), stored.error().message));
        return kExitError;
    }
    // That it changed is all the records learn: never the password, nor its hash.
    records::Records records(home, records::systemSeams(QStringLiteral("radtool"), home),
                             [&err](const QString& notice) { say(err, notice); });
    // Journal entries are named by person first, as FolderRecords does for the other commands.
    samples::nameEntriesByPerson(records);
    (void)records.journal({records::EntryKind::Settings,
                           {QDir::cleanPath(QFileInfo(path).absoluteFilePath()), 0, 0},
                           passwordChange(password == ServicePassword::First ? 1 : 2)});
    return kExitOk;
}

// operands.at(0) requires the command table to pass at least one operand; the operator and `out`
// are not used.
int runSetPassword(const CommandLine& line, Operator&, std::ostream&, std::ostream& err) {
    return setServicePassword(line.home.value_or(QDir::currentPath()), line.operands.at(0),
                              std::cin, err);
}

}  // namespace rad
