/*
 * Runs the "report" verbs of radtool, one handler per verb. Each handler checks its own arguments,
 * builds a Desk over the --home folder, calls the matching ReportBook step and writes the result
 * as one JSON line on out. A bad command line returns kExitError after a usage or option message.
 * A refusal from the folder or the book returns kExitRefused with the error's message. verify
 * builds a Desk but never opens its book: it checks the PDF against sources taken from the records
 * and samples.
 */
#include "report_command_ui.h"

#include "cli.h"
#include "command_options.h"
#include "core/file_io.h"
#include "records/records.h"
#include "records_options.h"
#include "reports/pdf_signature.h"
#include "reports/report_book.h"
#include "reports/report_folder.h"
#include "reports/report_pdf_ui.h"
#include "samples/sample_book.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>

namespace rad {

namespace {

// Exit code for a well-formed command that the folder or the report book turned down; bad command
// lines return kExitError instead.
constexpr int kExitRefused = 1;

void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

// Always returns kExitError, so a handler can return the call directly after printing the synopsis
// of its verb.
int usage(std::ostream& err, const char* text) {
    writeError(err,
               QStringLiteral("usage: radtool [--home DIR] report %1").arg(QLatin1String(text)));
    return kExitError;
}

// Prints the refusal's message and returns kExitRefused; it is called with the Status of
// Desk::open and with the Result of each book step.
template <typename T>
int refused(std::ostream& err, const Result<T>& result) {
    writeError(err, result.error().message);
    return kExitRefused;
}

// An unset (invalid) time becomes an empty string, so every time field in the JSON is a string,
// formatted to the second with no zone.
QString timeText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

// The full record that list prints; the file path uses the platform's separators.
QJsonObject reportJson(const reports::ReportRecord& r) {
    return QJsonObject{{QStringLiteral("Id"), r.id},
                       {QStringLiteral("State"), reports::reportStateName(r.state)},
                       {QStringLiteral("Samples"), QJsonArray::fromStringList(r.samples)},
                       {QStringLiteral("Customer"), r.customer},
                       {QStringLiteral("Language"), reports::languageCode(r.language)},
                       {QStringLiteral("File"), QDir::toNativeSeparators(r.file)},
                       {QStringLiteral("Sha256"), r.sha256},
                       {QStringLiteral("Replaces"), r.replaces},
                       {QStringLiteral("ReplacedBy"), r.replacedBy},
                       {QStringLiteral("Reason"), r.reason},
                       {QStringLiteral("DraftedBy"), r.draftedBy},
                       {QStringLiteral("ReviewedBy"), r.reviewedBy},
                       {QStringLiteral("IssuedBy"), r.issuedBy},
                       {QStringLiteral("Drafted"), timeText(r.drafted)},
                       {QStringLiteral("Reviewed"), timeText(r.reviewed)},
                       {QStringLiteral("Issued"), timeText(r.issued)},
                       {QStringLiteral("Withdrawn"), timeText(r.withdrawn)}};
}

// The short answer of make, remake, review and amend; "Replaces" appears only when the record
// replaces another, as an amended draft does.
QJsonObject stepJson(const reports::ReportRecord& r) {
    QJsonObject o{{QStringLiteral("Id"), r.id},
                  {QStringLiteral("File"), QDir::toNativeSeparators(r.file)},
                  {QStringLiteral("State"), reports::reportStateName(r.state)}};
    if (!r.replaces.isEmpty()) o.insert(QStringLiteral("Replaces"), r.replaces);
    return o;
}

// The folder's records, samples and reports as radtool's user sees them.
struct Desk {
    // Declared before samples, so it is built first; samples takes it in its initializer, and
    // reordering these fields would hand samples an unbuilt object.
    records::Records records;
    samples::SampleBook samples{records};
    // Empty until open() succeeds, because the book needs the folder's PDF setup, which can fail;
    // every handler dereferences it only after open() succeeded.
    std::optional<reports::ReportBook> book;
    // Messages from the records go to err with the "radtool: " prefix; the lambda keeps a
    // reference to err, which outlives the Desk in each handler.
    Desk(const QString& home, std::ostream& err)
        : records(home, records::systemSeams(QStringLiteral("radtool"), home),
                  [&err](const QString& text) { writeError(err, text); }) {
        samples::nameEntriesByPerson(records);
    }
    // Gets the folder's report setup with PDF output and moves it into a newly emplaced book; a
    // failed setup leaves book empty and returns the setup's error.
    Status open() {
        auto setup = reports::folderReportSetupWithPdf(records.folder());
        if (!setup) return setup.error();
        book.emplace(records, samples, std::move(setup).value());
        return Ok{};
    }
};

// Without --lang the report is Slovak; a code languageFromCode does not know is an error that
// quotes the value.
Result<reports::ReportLanguage> languageOption(const Options& o) {
    if (!o.has("--lang")) return reports::ReportLanguage::Slovak;
    const auto language = reports::languageFromCode(o.value("--lang"));
    if (!language)
        return Error{QStringLiteral("--lang takes sk or en, not \"%1\"").arg(o.value("--lang"))};
    return *language;
}

// --conformity alone is a flag: it takes no value.
QStringList flagsTaken(QStringList arguments, bool& conformity) {
    // removeAll drops every copy, so a repeated --conformity is still one flag; removing it before
    // parseOptions keeps it from being read as an option that wants a value.
    conformity = arguments.removeAll(QStringLiteral("--conformity")) > 0;
    return arguments;
}

// Builds a new draft from the listed samples and prints its step JSON.
int reportMake(const QString& home, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    bool conformity = false;
    const auto o = parseOptions(
        flagsTaken(arguments, conformity),
        {QStringLiteral("--samples"), QStringLiteral("--lang"), QStringLiteral("--deviations")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // make takes no positional words, and --samples is required.
    if (!o->words.isEmpty() || !o->has("--samples"))
        return usage(err,
                     "make --samples ID[,ID...] [--lang sk|en] [--conformity] [--deviations T]");
    const auto language = languageOption(*o);
    if (!language) {
        writeError(err, language.error().message);
        return kExitError;
    }
    reports::NewReport request;
    // "A1,,B2" gives A1 and B2, because empty parts are skipped; "A1, B2" also gives A1 and B2,
    // because each part is trimmed.
    for (const QString& id : o->value("--samples").split(QLatin1Char(','), Qt::SkipEmptyParts))
        request.samples << id.trimmed();
    request.language = language.value();
    request.conformity = conformity;
    request.deviations = o->value("--deviations");
    // The folder is opened only after every argument has been checked, so a bad command line exits
    // 2 without reading it.
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    const auto made = desk.book->make(request);
    if (!made) return refused(err, made);
    writeJsonLine(out, stepJson(made.value()));
    return kExitOk;
}

// Starts from the stored report's samples, language, conformity and deviations, and overrides each
// one only when its option is given.
int reportRemake(const QString& home, const QStringList& arguments, std::ostream& out,
                 std::ostream& err) {
    const auto o = parseOptions(
        arguments,
        {QStringLiteral("--lang"), QStringLiteral("--conformity"), QStringLiteral("--deviations")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // Exactly one ID; unlike make, --conformity here takes a value, and only yes or no.
    if (o->words.size() != 1 ||
        (o->has("--conformity") && o->value("--conformity") != QLatin1String("yes") &&
         o->value("--conformity") != QLatin1String("no")))
        return usage(err, "remake ID [--lang sk|en] [--conformity yes|no] [--deviations T]");
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    // A failing store is refused with its error; an unknown ID gives an empty value and its own
    // "no report" message, both with exit 1.
    const auto found = desk.book->report(o->words.at(0));
    if (!found) return refused(err, found);
    if (!found.value()) {
        writeError(err, QStringLiteral("no report %1").arg(o->words.at(0)));
        return kExitRefused;
    }
    reports::NewReport request;
    request.samples = found.value()->samples;
    request.language = found.value()->language;
    request.conformity = found.value()->content.conformityAsked;
    request.deviations = found.value()->content.deviations;
    // --lang is checked only after the report was found, so a bad --lang with an unknown ID exits
    // 1, not 2.
    if (o->has("--lang")) {
        const auto language = languageOption(*o);
        if (!language) {
            writeError(err, language.error().message);
            return kExitError;
        }
        request.language = language.value();
    }
    // Any value other than yes was rejected above, so "no" gives false here.
    if (o->has("--conformity"))
        request.conformity = o->value("--conformity") == QLatin1String("yes");
    if (o->has("--deviations")) request.deviations = o->value("--deviations");
    // The remake is keyed by the stored record's id rather than by the word typed.
    const auto made = desk.book->remake(found.value()->id, request);
    if (!made) return refused(err, made);
    writeJsonLine(out, stepJson(made.value()));
    return kExitOk;
}

// Takes a single ID with no options; anything starting with "--" counts as a bad command line.
int reportReview(const QString& home, const QStringList& arguments, std::ostream& out,
                 std::ostream& err) {
    if (arguments.size() != 1 || arguments.at(0).startsWith(QLatin1String("--")))
        return usage(err, "review ID");
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    const auto reviewed = desk.book->review(arguments.at(0));
    if (!reviewed) return refused(err, reviewed);
    writeJsonLine(out, stepJson(reviewed.value()));
    return kExitOk;
}

// Reads the key file before asking for the passphrase, so a missing key is refused before any
// prompt.
int reportIssue(const QString& home, const QStringList& arguments, std::istream& in,
                std::ostream& out, std::ostream& err) {
    const auto o =
        parseOptions(arguments, {QStringLiteral("--key"), QStringLiteral("--passphrase-file")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    if (o->words.size() != 1 || !o->has("--key"))
        return usage(err, "issue ID --key FILE.p12 [--passphrase-file F]");
    // A relative key path is taken from the --home folder.
    const QString keyFile = QDir(home).filePath(o->value("--key"));
    const auto bytes = fileio::readAll(keyFile);
    if (!bytes) return refused(err, bytes);
    // secretLine reads the passphrase from --passphrase-file when it is given, otherwise it
    // prompts on in.
    auto secret =
        secretLine(*o, "--passphrase-file", home, in, err, "Passphrase of the signing key: ");
    if (!secret) {
        writeError(err, secret.error().message);
        return kExitError;
    }
    QByteArray passphrase = std::move(secret).value();
    auto key = reports::openSigningKey(bytes.value(), passphrase, keyFile);
    // Zero-filled right after openSigningKey and before its result is checked, so the passphrase
    // is cleared whether or not the key opened.
    passphrase.fill('\0');
    if (!key) return refused(err, key);
    // The folder is opened only once the key is usable.
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    const auto issued = desk.book->issue(o->words.at(0), key.value());
    if (!issued) return refused(err, issued);
    // The answer carries the issued file's Sha256 instead of its state.
    writeJsonLine(out, QJsonObject{{QStringLiteral("Id"), issued->id},
                                   {QStringLiteral("File"), QDir::toNativeSeparators(issued->file)},
                                   {QStringLiteral("Sha256"), issued->sha256}});
    return kExitOk;
}

int reportAmend(const QString& home, const QStringList& arguments, std::ostream& out,
                std::ostream& err) {
    const auto o =
        parseOptions(arguments, {QStringLiteral("--reason"), QStringLiteral("--deviations")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    // --reason is required; --deviations is passed through as parsed.
    if (o->words.size() != 1 || !o->has("--reason"))
        return usage(err, "amend ID --reason T [--deviations T]");
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    const auto amended =
        desk.book->amend(o->words.at(0), o->value("--reason"), o->value("--deviations"));
    if (!amended) return refused(err, amended);
    writeJsonLine(out, stepJson(amended.value()));
    return kExitOk;
}

// Builds a ReportQuery from the options and prints every matching record with reportJson.
int reportList(const QString& home, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    const auto o = parseOptions(arguments, {QStringLiteral("--state"), QStringLiteral("--customer"),
                                            QStringLiteral("--from"), QStringLiteral("--to")});
    if (!o) {
        writeError(err, o.error().message);
        return kExitError;
    }
    if (!o->words.isEmpty())
        return usage(err, "list [--state S] [--customer T] [--from DATE] [--to DATE]");
    reports::ReportQuery query;
    if (o->has("--state")) {
        // An unknown state name is a command-line error (exit 2) that lists the four names.
        query.state = reports::reportStateFromName(o->value("--state"));
        if (!query.state) {
            writeError(err, QStringLiteral(
                                "--state takes draft, reviewed, issued or withdrawn, not \"%1\"")
                                .arg(o->value("--state")));
            return kExitError;
        }
    }
    if (o->has("--customer")) query.customer = o->value("--customer");
    // Both dates go through the same parser; the conditional expression picks query.from or
    // query.to as the field that receives the date.
    for (const char* option : {"--from", "--to"}) {
        if (!o->has(option)) continue;
        const auto date = parseCommandDate(QLatin1String(option), o->value(option));
        if (!date) {
            writeError(err, date.error().message);
            return kExitError;
        }
        (QLatin1String(option) == QLatin1String("--from") ? query.from : query.to) = date.value();
    }
    Desk desk(home, err);
    if (Status opened = desk.open(); !opened) return refused(err, opened);
    const auto list = desk.book->reports(query);
    if (!list) return refused(err, list);
    QJsonArray all;
    for (const reports::ReportRecord& r : list.value()) all.append(reportJson(r));
    writeJsonLine(out, QJsonObject{{QStringLiteral("Reports"), all}});
    return kExitOk;
}

// The PDF path is taken relative to --home and read before the Desk is built; a verification
// failure is reported with that path and exits 1.
int reportVerify(const QString& home, const QStringList& arguments, std::ostream& out,
                 std::ostream& err) {
    if (arguments.size() != 1 || arguments.at(0).startsWith(QLatin1String("--")))
        return usage(err, "verify FILE.pdf");
    const QString file = QDir(home).filePath(arguments.at(0));
    const auto bytes = fileio::readAll(file);
    if (!bytes) return refused(err, bytes);
    Desk desk(home, err);
    // No open() here: verification needs only the journal and personnel taken from the records and
    // samples, not the report book.
    const auto sources = reports::verificationSources(desk.records, desk.samples);
    if (!sources) return refused(err, sources);
    const auto verified =
        reports::verifyReport(bytes.value(), sources->journal, sources->personnel);
    if (!verified) {
        writeError(err, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file),
                                                     verified.error().message));
        return kExitRefused;
    }
    // "Offline" passes on the sources' offline flag, so the caller can see what the check was made
    // against.
    writeJsonLine(out,
                  QJsonObject{{QStringLiteral("Id"), verified->id},
                              {QStringLiteral("Valid"), true},
                              {QStringLiteral("Signer"), verified->signer},
                              {QStringLiteral("Signed"), verified->signedAt.toString(Qt::ISODate)},
                              {QStringLiteral("Sha256"), verified->sha256},
                              {QStringLiteral("Offline"), sources->offline}});
    return kExitOk;
}

}  // namespace

// The first argument selects the verb and the rest go to its handler; a missing or unknown verb
// gives the usage line. Only issue reads from in.
int runReportCommand(const QString& home, const QStringList& arguments, std::istream& in,
                     std::ostream& out, std::ostream& err) {
    const QString verb = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (verb == QLatin1String("make")) return reportMake(home, rest, out, err);
    if (verb == QLatin1String("remake")) return reportRemake(home, rest, out, err);
    if (verb == QLatin1String("review")) return reportReview(home, rest, out, err);
    if (verb == QLatin1String("issue")) return reportIssue(home, rest, in, out, err);
    if (verb == QLatin1String("amend")) return reportAmend(home, rest, out, err);
    if (verb == QLatin1String("list")) return reportList(home, rest, out, err);
    if (verb == QLatin1String("verify")) return reportVerify(home, rest, out, err);
    return usage(err, "make|remake|review|issue|amend|list|verify ...");
}

}  // namespace rad
