/*
 * Runs the customer, sample and person subcommands of radtool as calls on a SampleBook over the
 * records of a program folder, printing each result as one JSON line on `out`. Each run* function
 * dispatches on the first argument and hands the rest to a handler. Each handler parses and checks
 * its options before it opens the records through FolderRecords, so a bad argument ends with
 * kExitError before anything is read. A failure reported by the book goes through refused, which
 * prints the reason and returns kExitRefused. Usage texts and messages go to `err` with the
 * radtool prefix.
 */
#include "samples_command.h"

#include "cli.h"
#include "command_options.h"
#include "core/file_io.h"
#include "core/password_store.h"
#include "records/records.h"
#include "records_options.h"
#include "samples/person_certificate.h"
#include "samples/sample_book.h"
#include "samples/sample_json.h"

#include <QDir>
#include <QJsonArray>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace rad {

namespace {

// Exit code for a well-formed request that the records or the service password check turn down;
// malformed arguments return kExitError instead.
constexpr int kExitRefused = 1;

// Every message gets the "radtool: " prefix and a line of its own; writeTextLine does the writing.
void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

// Options that take a value; those in `repeatable` may be given more than once.
struct FolderRecords {
    // Declared before book, so it is constructed first; book is built from it by its in-class
    // initialiser and would otherwise be handed a Records not yet constructed.
    records::Records records;
    samples::SampleBook book{records};
    // Opens the records of `home` with the system seams named radtool and sends their notices to
    // `err` through writeError, then runs nameEntriesByPerson before any handler uses the book.
    // The lambda captures `err` by reference, so the stream must outlive this object.
    FolderRecords(const QString& home, std::ostream& err)
        : records(home, records::systemSeams(QStringLiteral("radtool"), home),
                  [&err](const QString& text) { writeError(err, text); }) {
        samples::nameEntriesByPerson(records);
    }
};

// Prints the synopsis after the common "[--home DIR]" prefix and returns kExitError, so a handler
// can return its result directly.
int usage(std::ostream& err, const char* text) {
    writeError(err, QStringLiteral("usage: radtool [--home DIR] %1").arg(QLatin1String(text)));
    return kExitError;
}

// Works for any Result type. Only the error's message is printed and the exit code is always
// kExitRefused, so callers pass a result already found to have failed.
template <typename T>
int refused(std::ostream& err, const Result<T>& result) {
    writeError(err, result.error().message);
    return kExitRefused;
}

// Accepts only a whole number above zero: "12" gives 12, while "0", "-3", "12a" or an empty text
// give an Error naming the option and quoting the text.
Result<std::int64_t> idOption(const QString& option, const QString& text) {
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        return Error{QStringLiteral("%1 takes a number, not \"%2\"").arg(option, text)};
    return static_cast<std::int64_t>(id);
}

// Parsing is left to sampleTimeFromText; an invalid QDateTime from it becomes an Error that shows
// the expected DD.MM.YYYY HH:MM form and the text given.
Result<QDateTime> timeOption(const QString& option, const QString& text) {
    const QDateTime t = samples::sampleTimeFromText(text);
    if (!t.isValid())
        return Error{QStringLiteral("%1 takes \"DD.MM.YYYY HH:MM\", not \"%2\"").arg(option, text)};
    return t;
}

// ------------------------------------------------------------------ customer

int customerAdd(const QString& home, const QStringList& arguments, std::ostream& out,
                std::ostream& err) {
    const auto o = parseOptions(arguments, {QStringLiteral("--name"), QStringLiteral("--address"),
                                            QStringLiteral("--contact"), QStringLiteral("--email"),
                                            QStringLiteral("--phone")});
    // A parseOptions failure is printed with its own message and counts as a bad argument.
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // Positional words are refused and --name is required; the other fields are copied from
    // value() whether or not they were given.
    if (!o->words.isEmpty() || !o->has("--name"))
        return usage(err,
                     "customer add --name N [--address A] [--contact C] [--email E] "
                     "[--phone P]");
    samples::Customer c;
    c.name = o->value("--name");
    c.address = o->value("--address");
    c.contact = o->value("--contact");
    c.email = o->value("--email");
    c.phone = o->value("--phone");
    // The records are opened only now, after every argument has passed.
    FolderRecords f(home, err);
    const Result<samples::Customer> added = f.book.addCustomer(c);
    if (!added) return refused(err, added);
    // Only the id the book assigned is printed, as {"Id": n}.
    writeJsonLine(out, {{QLatin1String("Id"), static_cast<qint64>(added->id)}});
    return kExitOk;
}

int customerList(const QString& home, const QStringList& arguments, std::ostream& out,
                 std::ostream& err) {
    // Takes no arguments at all; anything after "list" is a usage error.
    if (!arguments.isEmpty()) return usage(err, "customer list");
    FolderRecords f(home, err);
    const auto list = f.book.customers();
    if (!list) return refused(err, list);
    QJsonArray array;
    // Each customer, in the order the book returns them, becomes one element of the array.
    for (const samples::Customer& c : list.value()) array.append(samples::customerJson(c));
    writeJsonLine(out, {{QLatin1String("Customers"), array}});
    return kExitOk;
}

// ------------------------------------------------------------------ sample

int sampleAdd(const QString& home, const QStringList& arguments, std::ostream& out,
              std::ostream& err) {
    const auto o =
        parseOptions(arguments, {QStringLiteral("--customer"), QStringLiteral("--point"),
                                 QStringLiteral("--sampled"), QStringLiteral("--sampled-by"),
                                 QStringLiteral("--received"), QStringLiteral("--received-by"),
                                 QStringLiteral("--condition"), QStringLiteral("--volume"),
                                 QStringLiteral("--container"), QStringLiteral("--determination"),
                                 QStringLiteral("--reference"), QStringLiteral("--note")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // Four options are required: --customer, --point, --sampled and --determination. A missing
    // one, or any positional word, prints the full synopsis.
    if (!o->words.isEmpty() || !o->has("--customer") || !o->has("--point") ||
        !o->has("--sampled") || !o->has("--determination"))
        return usage(err,
                     "sample add --customer ID --point P --sampled \"DD.MM.YYYY HH:MM\" "
                     "--determination 222Rn|226Ra [--sampled-by S] [--received T] "
                     "[--received-by U] [--condition T] [--volume L] [--container C] "
                     "[--reference R] [--note T]");
    samples::Sample s;
    // All three values are parsed before any is reported; errors are then shown in a fixed order
    // (customer, sample time, determination), and only the first failure is printed.
    const auto customer = idOption(QStringLiteral("--customer"), o->value("--customer"));
    const auto sampled = timeOption(QStringLiteral("--sampled"), o->value("--sampled"));
    const auto determination = samples::determinationFromName(o->value("--determination"));
    // The list holds a pointer to each failed Result's error and null for each success, so the
    // loop reports the first failure and returns; when both are valid it falls through.
    for (const Error* e :
         {customer ? nullptr : &customer.error(), sampled ? nullptr : &sampled.error()}) {
        if (!e) continue;
        writeError(err, e->message);
        return kExitError;
    }
    // determinationFromName gives an empty result for any name other than the two listed in the
    // message.
    if (!determination) {
        writeError(err, QStringLiteral("--determination takes 222Rn or 226Ra"));
        return kExitError;
    }
    s.customer = customer.value();
    s.sampled = sampled.value();
    s.determination = *determination;
    // --received is optional; when given it must parse like --sampled, otherwise s.received keeps
    // its default.
    if (o->has("--received")) {
        const auto received = timeOption(QStringLiteral("--received"), o->value("--received"));
        if (!received) {
            writeError(err, received.error().message);
            return kExitError;
        }
        s.received = received.value();
    }
    if (o->has("--volume")) {
        bool ok = false;
        const double litres = QString(o->value("--volume")).replace(u',', u'.').toDouble(&ok);
        if (!ok) {
            writeError(err, QStringLiteral("--volume takes litres, a number"));
            return kExitError;
        }
        s.volume = litres;
    }
    // The text fields are copied as given, without checks.
    s.point = o->value("--point");
    s.sampledBy = o->value("--sampled-by");
    s.condition = o->value("--condition");
    s.container = o->value("--container");
    s.reference = o->value("--reference");
    s.note = o->value("--note");
    FolderRecords f(home, err);
    // Without --received-by, the user from the records' origin seam is recorded as receiver, which
    // is why the records are opened before this line.
    s.receivedBy =
        o->has("--received-by") ? o->value("--received-by") : f.records.seams().origin.user;
    const Result<samples::Sample> added = f.book.addSample(s);
    if (!added) return refused(err, added);
    // Prints the sample as addSample returned it, so the output includes the fields the book
    // filled in.
    writeJsonLine(out, samples::sampleJson(added.value()));
    return kExitOk;
}

int sampleList(const QString& home, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    // None of these options is required; an empty query is passed on as it is.
    const auto o = parseOptions(arguments, {QStringLiteral("--state"), QStringLiteral("--customer"),
                                            QStringLiteral("--text")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    if (!o->words.isEmpty())
        return usage(err, "sample list [--state S] [--customer ID] [--text T]");
    samples::SampleQuery query;
    if (o->has("--state")) {
        // stateFromName gives an empty result for an unknown name, which is reported with the list
        // of accepted state names.
        query.state = samples::stateFromName(o->value("--state"));
        if (!query.state) {
            writeError(err, QStringLiteral("--state takes received, in work, evaluated, reported, "
                                           "rejected or cancelled"));
            return kExitError;
        }
    }
    if (o->has("--customer")) {
        const auto id = idOption(QStringLiteral("--customer"), o->value("--customer"));
        if (!id) {
            writeError(err, id.error().message);
            return kExitError;
        }
        query.customer = id.value();
    }
    // The search text is passed on unchecked; how it and the other parts filter is up to
    // SampleBook::samples.
    if (o->has("--text")) query.text = o->value("--text");
    FolderRecords f(home, err);
    const auto list = f.book.samples(query);
    if (!list) return refused(err, list);
    QJsonArray array;
    for (const samples::Sample& s : list.value()) array.append(samples::sampleJson(s));
    writeJsonLine(out, {{QLatin1String("Samples"), array}});
    return kExitOk;
}

int sampleShow(const QString& home, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    // Exactly one argument, which must not start with "--"; it goes to the book as text, without
    // idOption, so the book decides what a valid id looks like.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
        return usage(err, "sample show ID");
    FolderRecords f(home, err);
    const auto found = f.book.sample(arguments.first());
    // A failed lookup is a refusal with the records' reason.
    if (!found) return refused(err, found);
    // A lookup that succeeds but finds nothing gives an empty result and the message "no sample
    // ID"; like a failed lookup it exits with kExitRefused.
    if (!found.value()) {
        writeError(err, QStringLiteral("no sample %1").arg(arguments.first()));
        return kExitRefused;
    }
    writeJsonLine(out, samples::sampleJson(*found.value()));
    return kExitOk;
}

// Shared by reject and cancel: `rejects` chooses both the synopsis and the book call, and every
// other step is the same.
int sampleClose(const QString& home, const QStringList& arguments, bool rejects, std::ostream& out,
                std::ostream& err) {
    const auto o = parseOptions(arguments, {QStringLiteral("--reason")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // Needs exactly one positional word, the sample id, and a --reason.
    if (o->words.size() != 1 || !o->has("--reason"))
        return usage(err, rejects ? "sample reject ID --reason T" : "sample cancel ID --reason T");
    FolderRecords f(home, err);
    const QString id = o->words.first();
    const QString reason = o->value("--reason");
    const auto closed = rejects ? f.book.reject(id, reason) : f.book.cancel(id, reason);
    if (!closed) return refused(err, closed);
    // Prints the sample as the book returned it after closing.
    writeJsonLine(out, samples::sampleJson(closed.value()));
    return kExitOk;
}

// ------------------------------------------------------------------ person

int personAdd(const QString& home, const QStringList& arguments, std::istream& in,
              std::ostream& out, std::ostream& err) {
    // --user and --role are in the second list and are read with all(), so each may be given
    // several times; the other options take one value each.
    const auto o = parseOptions(
        arguments,
        {QStringLiteral("--name"), QStringLiteral("--function"), QStringLiteral("--certificate"),
         QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--password-file"),
         QStringLiteral("--passphrase-file")},
        {QStringLiteral("--user"), QStringLiteral("--role")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // A name, at least one --user and at least one --role are required.
    if (!o->words.isEmpty() || !o->has("--name") || !o->has("--user") || !o->has("--role"))
        return usage(err,
                     "person add --name N --user LOGIN [--user ...] --role "
                     "analyst|reviewer|approver [--role ...] [--function F] "
                     "[--certificate FILE.pem|FILE.p12] [--from DATE] [--to DATE] "
                     "[--password-file F] [--passphrase-file F]");
    samples::Person p;
    p.name = o->value("--name");
    p.function = o->value("--function");
    p.users = o->all("--user");
    QDate from, to;
    // Each given bound must be an ISO date YYYY-MM-DD; the conditional assignment stores it in
    // from or to, and an absent bound leaves a null QDate.
    for (const char* option : {"--from", "--to"}) {
        if (!o->has(option)) continue;
        const QDate date = QDate::fromString(o->value(option), Qt::ISODate);
        if (!date.isValid()) {
            writeError(err, QStringLiteral("%1 takes a date YYYY-MM-DD, not \"%2\"")
                                .arg(QLatin1String(option), o->value(option)));
            return kExitError;
        }
        (QLatin1String(option) == QLatin1String("--from") ? from : to) = date;
    }
    // Dates are checked before roles, and every role gets the same from/to pair, so two --role
    // options yield two authorisations with identical bounds.
    for (const QString& name : o->all("--role")) {
        const auto role = samples::roleFromName(name);
        if (!role) {
            writeError(
                err,
                QStringLiteral("--role takes analyst, reviewer or approver, not \"%1\"").arg(name));
            return kExitError;
        }
        p.authorisations.push_back({*role, from, to});
    }

    // The service password, as the windows ask for it before the list changes.
    auto secret = secretLine(*o, "--password-file", home, in, err, "Service password: ");
    // secretLine takes the password from --password-file, the terminal or standard input, so its
    // failure is a bad argument.
    if (!secret) {
        writeError(err, secret.error().message);
        return kExitError;
    }
    QByteArray password = std::move(secret).value();
    // The first service password is checked before the certificate is read or the records are
    // opened, so a wrong password changes nothing and exits with kExitRefused.
    if (!isServicePassword(home, ServicePassword::First, QString::fromUtf8(password))) {
        writeError(err, QStringLiteral("the service password is not right; nothing was changed"));
        return kExitRefused;
    }

    if (o->has("--certificate")) {
        QByteArray passphrase;
        if (o->has("--passphrase-file")) {
            // Like the certificate, the passphrase file is resolved against `home` by
            // QDir::filePath; an absolute path is kept as given.
            const auto read = firstLine(QDir(home).filePath(o->value("--passphrase-file")));
            if (!read) {
                writeError(err, read.error().message);
                return kExitError;
            }
            passphrase = read.value();
        }
        const auto sha =
            samples::certificateSha256(QDir(home).filePath(o->value("--certificate")), passphrase);
        // The passphrase bytes are overwritten with zero bytes as soon as the fingerprint is
        // computed, before the result is checked.
        passphrase.fill('\0');
        if (!sha) return refused(err, sha);
        // Only the SHA-256 fingerprint of the certificate is stored with the person.
        p.certificateSha256 = sha.value();
    }
    FolderRecords f(home, err);
    const auto added = f.book.addPerson(p);
    if (!added) return refused(err, added);
    writeJsonLine(out, samples::personJson(added.value()));
    return kExitOk;
}

int personList(const QString& home, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    // Takes no arguments; the personnel list is printed whole.
    if (!arguments.isEmpty()) return usage(err, "person list");
    FolderRecords f(home, err);
    const auto list = f.book.personnel();
    if (!list) return refused(err, list);
    QJsonArray array;
    for (const samples::Person& p : list.value()) array.append(samples::personJson(p));
    writeJsonLine(out, {{QLatin1String("Personnel"), array}});
    return kExitOk;
}

}  // namespace

// value(0) gives an empty string when there is no verb, which falls through to the usage line; the
// handler gets only the arguments after the verb.
int runCustomerCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                       std::ostream& err) {
    const QString verb = arguments.value(0);
    if (verb == QLatin1String("add")) return customerAdd(home, arguments.mid(1), out, err);
    if (verb == QLatin1String("list")) return customerList(home, arguments.mid(1), out, err);
    return usage(err, "customer add --name N [...] | customer list");
}

int runSampleCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                     std::ostream& err) {
    const QString verb = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (verb == QLatin1String("add")) return sampleAdd(home, rest, out, err);
    if (verb == QLatin1String("list")) return sampleList(home, rest, out, err);
    if (verb == QLatin1String("show")) return sampleShow(home, rest, out, err);
    // The boolean alone makes sampleClose reject rather than cancel.
    if (verb == QLatin1String("reject")) return sampleClose(home, rest, true, out, err);
    if (verb == QLatin1String("cancel")) return sampleClose(home, rest, false, out, err);
    return usage(err,
                 "sample add ... | sample list | sample show ID | "
                 "sample reject ID --reason T | sample cancel ID --reason T | "
                 "sample label ID -o FILE.pdf|FILE.png");
}

// Finds the sample, then scans the whole customer list for the id it names; the first matching
// customer supplies the label content together with the sample. Read errors from either lookup are
// passed back unchanged.
Result<samples::LabelContent> sampleLabelContent(const QString& home, const QString& id,
                                                 std::ostream& err) {
    FolderRecords f(home, err);
    const auto found = f.book.sample(id);
    if (!found) return found.error();
    if (!found.value()) return Error{QStringLiteral("no sample %1").arg(id)};
    const samples::Sample& sample = *found.value();
    const auto customers = f.book.customers();
    if (!customers) return customers.error();
    for (const samples::Customer& c : customers.value()) {
        if (c.id == sample.customer) return samples::labelContentFor(sample, c);
    }
    // Reached when no customer matches; for example, a sample naming customer 7 when the records
    // hold only 1 and 2.
    return Error{QStringLiteral("sample %1 names customer %2, whom the records do not hold")
                     .arg(id)
                     .arg(sample.customer)};
}

// Only this group takes `in`, because person add may read the service password from it.
int runPersonCommand(const QString& home, const QStringList& arguments, std::istream& in,
                     std::ostream& out, std::ostream& err) {
    const QString verb = arguments.value(0);
    if (verb == QLatin1String("add")) return personAdd(home, arguments.mid(1), in, out, err);
    if (verb == QLatin1String("list")) return personList(home, arguments.mid(1), out, err);
    return usage(err, "person add --name N --user LOGIN --role R [...] | person list");
}

}  // namespace rad
