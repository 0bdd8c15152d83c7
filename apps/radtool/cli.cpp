/*
 * Parses radtool's command line and runs the command it names. parseCommandLine splits off --home
 * and everything after "--", reads the options into a CommandLine, and takes the first word as the
 * command. It then checks the operand count against kCommands and refuses options the command does
 * not take. runRadtool prints help or the version, or builds a ConsoleOperator that writes to
 * standard error and calls the command's run function. When a PageCommand is given, the
 * page-drawing lines go to it instead. kCommandHelp feeds both the general help and the
 * per-command help.
 */
#include "cli.h"

#include "chambers/control_baseline.h"
#include "control_command.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "dump.h"
#include "evaluate_command.h"
#include "export_command.h"
#include "iso11929_command.h"
#include "journal_command.h"
#include "json_writer.h"
#include "link_commands.h"
#include "measure_command.h"
#include "output/results_records.h"
#include "placement_command.h"
#include "plateau_command.h"
#include "plateau_scan_command.h"
#include "records/records.h"
#include "register_command.h"
#include "samples/sample_book.h"
#include "samples_command.h"
#include "set_password.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <iostream>
#include <tuple>

namespace rad {

namespace {

// Operands of a command that reads its own arguments (options included).
constexpr qsizetype kOwnArguments = -1;

// One entry of the dispatch table. operands is the exact number of words after the command name,
// or kOwnArguments for a command that parses its own words. run receives the parsed line, the
// operator that answers questions, and the out and err streams, and returns the exit code.
struct Command {
    const char* name;
    qsizetype operands;
    int (*run)(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err);
};

// Writes the bytes as they are, then a newline, then flushes, so each line has reached its stream
// before the next write to the other stream begins.
void writeLine(std::ostream& stream, const QByteArray& text) {
    stream.write(text.constData(), text.size());
    stream << '\n' << std::flush;
}

void writeError(std::ostream& err, const QString& text) {
    // Every error line on standard error starts with "radtool: " and carries the message after it
    // has passed through oneLine.
    writeLine(err, (QStringLiteral("radtool: ") + oneLine(text)).toUtf8());
}

// A relative FILE is taken from the program folder given by --home, else
// from the current folder.
QString resolvePath(const CommandLine& line, const QString& file) {
    // QDir::filePath keeps an absolute FILE as it stands and joins a relative one to the folder;
    // for example, --home /lab with "a.rad" gives "/lab/a.rad".
    return QDir(line.home.value_or(QDir::currentPath())).filePath(file);
}

// A results file read by dump is a load like the programs' own: when the
// folder keeps records, a difference from the state they know is journaled.
void noteDumpedResultsFile(const CommandLine& line, const QString& path, std::ostream& err) {
    const QString home = line.home.value_or(QDir::currentPath());
    // Only a suffix of rad, in any letter case (a.RAD too), makes the file a results file; any
    // other dump leaves the records alone.
    if (QFileInfo(path).suffix().compare(QLatin1String("rad"), Qt::CaseInsensitive) != 0) return;
    // The records store file in the home folder is what marks the folder as keeping records;
    // without it nothing is read or noted.
    if (!QFileInfo(QDir(home).filePath(records::storeFileName())).isFile()) return;
    const Result<QByteArray> bytes = fileio::readAll(path);
    // A read failure here stays silent, because the dump has already printed its JSON.
    if (!bytes) return;
    records::Records records(home, records::systemSeams(QStringLiteral("radtool"), home),
                             [&err](const QString& text) { writeError(err, text); });
    samples::nameEntriesByPerson(records);
    const Result<RecordsNote> noted = noteLoadedResultsFile(records, path, bytes.value());
    // Records problems are reported on standard error only; runDump's exit code has already been
    // decided as kExitOk.
    if (!noted) {
        writeError(err, QStringLiteral("records: %1").arg(noted.error().message));
    } else if (noted->seq > 0) {
        writeError(err, QStringLiteral("records: the file differs from the state the records knew; "
                                       "journaled as entry %1")
                            .arg(noted->seq));
    }
}

int runDump(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    // The exit code depends on the dump alone, never on the records note that follows it.
    const Result<JsonValue> dumped = dumpFile(resolvePath(line, line.operands.at(0)));
    if (!dumped) {
        writeError(err, dumped.error().message);
        return kExitError;
    }
    writeLine(out, json::toText(dumped.value()));
    // The note comes after the JSON line, so its messages on err follow the dump's output. It
    // resolves the operand again, to the same path as above.
    noteDumpedResultsFile(line, resolvePath(line, line.operands.at(0)), err);
    return kExitOk;
}

// The same default as resolvePath: --home, else the current folder.
QString recordsHome(const CommandLine& line) { return line.home.value_or(QDir::currentPath()); }

int runJournal(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    return runJournalCommand(recordsHome(line), line.operands, out, err);
}

int runRegister(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    return runRegisterCommand(recordsHome(line), line.operands, out, err);
}

int runCustomer(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    return runCustomerCommand(recordsHome(line), line.operands, out, err);
}

int runSample(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    // `sample label` draws: the page command of runRadtool runs it.
    if (line.operands.value(0) == QLatin1String("label")) {
        writeError(err, QStringLiteral("sample label is not available in this build"));
        return kExitError;
    }
    return runSampleCommand(recordsHome(line), line.operands, out, err);
}

// `report` draws its pages: the page command of runRadtool runs it.
int runReportStub(const CommandLine&, Operator&, std::ostream&, std::ostream& err) {
    writeError(err, QStringLiteral("report is not available in this build"));
    return kExitError;
}

int runPerson(const CommandLine& line, Operator&, std::ostream& out, std::ostream& err) {
    // The only runner here that is handed standard input, from which the person command may read
    // its password.
    return runPersonCommand(recordsHome(line), line.operands, std::cin, out, err);
}

LinkTarget linkTarget(const CommandLine& line) {
    // The port defaults to 1, the default the help text gives for --port. The device stays unset
    // without --device, leaving its choice to the link commands.
    return {line.home.value_or(QDir::currentPath()), line.port.value_or(1), line.device};
}

int runLink(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    return runLinkCommand(linkTarget(line), op, out, err);
}

int runRead(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    return runReadCommand(linkTarget(line), op, out, err);
}

int runEvaluate(const CommandLine& line, Operator& op, std::ostream&, std::ostream& err) {
    EvaluateRequest request;
    request.file = resolvePath(line, line.operands.at(0));
    // Dereferenced without a test: parseCommandLine refuses evaluate without --program.
    request.programName = *line.program;
    request.home = line.home.value_or(QDir::currentPath());
    // Without --decimal the separator comes from systemDecimalSeparator().
    request.decimalSeparator = line.decimal.value_or(systemDecimalSeparator());
    // Without -o, request.output keeps its default.
    if (line.output) request.output = resolvePath(line, *line.output);
    return runEvaluateCommand(request, op, err);
}

int runMeasure(const CommandLine& line, Operator& op, std::ostream&, std::ostream& err) {
    MeasureRequest request;
    request.file = resolvePath(line, line.operands.at(0));
    request.programName = *line.program;
    request.home = line.home.value_or(QDir::currentPath());
    request.device = line.device;
    // line.rows is set because parseCommandLine refuses measure without --rows. A row of 0 means
    // that route is not measured.
    request.row1 = line.rows->first;
    request.row2 = line.rows->second;
    request.decimalSeparator = line.decimal.value_or(systemDecimalSeparator());
    request.verbose = line.answers.verbose;
    return runMeasureCommand(request, op, err);
}

int runExport(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    ExportCommandRequest request;
    request.file = resolvePath(line, line.operands.at(0));
    request.programName = *line.program;
    request.home = line.home.value_or(QDir::currentPath());
    // Without --routes, route1 and route2 keep the request's own defaults.
    if (line.routes) std::tie(request.route1, request.route2) = *line.routes;
    request.decimalSeparator = line.decimal.value_or(systemDecimalSeparator());
    // Dereferenced safely only because parseCommandLine refuses export without -o.
    request.output = resolvePath(line, *line.output);
    return runExportCommand(request, op, out, err);
}

// Dispatched to the page command of runRadtool.
int runPrintStub(const CommandLine&, Operator&, std::ostream&, std::ostream& err) {
    writeError(err, QStringLiteral("print is not available in this build"));
    return kExitError;
}

int runIso11929(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    // The braces fill the request with the resolved file, the program and the home folder, in that
    // order.
    return runIso11929Command({resolvePath(line, line.operands.at(0)), *line.program,
                               line.home.value_or(QDir::currentPath())},
                              op, out, err);
}

int runControl(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    // The chamber name is passed as it was typed, not resolved as a path. line.kind is set because
    // control is refused without --kind.
    return runControlCommand(
        {line.operands.at(0), *line.kind, line.home.value_or(QDir::currentPath())}, op, out, err);
}

int runPlateau(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    PlateauRequest request;
    request.file = resolvePath(line, line.operands.at(0));
    request.home = line.home.value_or(QDir::currentPath());
    // --route is required for plateau, while --program stays optional and is passed on as the
    // optional itself.
    request.route = *line.route;
    request.programName = line.program;
    return runPlateauCommand(request, op, out, err);
}

int runPlateauScan(const CommandLine& line, Operator& op, std::ostream&, std::ostream& err) {
    PlateauScanRequest request;
    // output, program, routes and time are all present here, because checkPlateauCommand refuses
    // plateau-scan without any of them.
    request.output = resolvePath(line, *line.output);
    request.programName = *line.program;
    request.home = line.home.value_or(QDir::currentPath());
    request.device = line.device;
    request.route1 = line.routes->first;
    request.route2 = line.routes->second;
    request.measuringTime = *line.time;
    request.yes = line.answers.yes;
    request.verbose = line.answers.verbose;
    return runPlateauScanCommand(request, op, err);
}

// "1", "2" or "1,2" (either order).
Result<std::pair<bool, bool>> parseRoutes(const QString& value) {
    // Each route may appear once. "1,1" is refused, and so is any empty part, as in "1," or ",".
    // "2,1" gives {true, true}.
    bool one = false, two = false;
    for (const QString& part : value.split(u',')) {
        if (part == QLatin1String("1") && !one)
            one = true;
        else if (part == QLatin1String("2") && !two)
            two = true;
        else
            return Error{QStringLiteral("--routes takes 1, 2 or 1,2")};
    }
    return std::pair{one, two};
}

// "R1,R2": two row numbers of 0 or more, not both 0.
Result<std::pair<int, int>> parseRows(const QString& value) {
    const QStringList parts = value.split(u',');
    bool ok1 = false, ok2 = false;
    // Anything but exactly two parts leaves ok1 and ok2 false, so "5" and "1,2,3" are refused.
    // "3,0" measures row 3 on route 1 and nothing on route 2.
    const int r1 = parts.size() == 2 ? parts[0].toInt(&ok1) : 0;
    const int r2 = parts.size() == 2 ? parts[1].toInt(&ok2) : 0;
    if (!ok1 || !ok2 || r1 < 0 || r2 < 0)
        return Error{
            QStringLiteral("--rows takes two row numbers R1,R2 (0: the route is not measured)")};
    if (r1 == 0 && r2 == 0) return Error{QStringLiteral("--rows 0,0 measures nothing")};
    return std::pair{r1, r2};
}

// The options of plateau and plateau-scan.
Result<CommandLine> checkPlateauCommand(const CommandLine& line, bool scans) {
    // Neither plateau command takes these three options.
    if (line.port || line.decimal || line.rows)
        return Error{
            QStringLiteral("--port, --decimal and --rows do not belong to %1").arg(line.command)};
    if (!scans) {
        // plateau reads a file only, so every option of the scan is refused for it.
        if (line.device || line.simulate || line.output || line.routes || line.time)
            return Error{QStringLiteral("plateau takes FILE.plt --route R [--program P]")};
        if (!line.route) return Error{QStringLiteral("plateau needs --route 1 or 2")};
        return line;
    }
    if (line.route) return Error{QStringLiteral("plateau-scan takes --routes, not --route")};
    if (!line.program)
        return Error{QStringLiteral("plateau-scan needs --program zelvan or morvik")};
    // The two values are equal when both --device and --simulate are given or when neither is;
    // exactly one of them is needed.
    if (line.device.has_value() == line.simulate)
        return Error{QStringLiteral("plateau-scan needs either --device PATH or --simulate")};
    if (!line.routes) return Error{QStringLiteral("plateau-scan needs --routes 1, 2 or 1,2")};
    if (!line.time) return Error{QStringLiteral("plateau-scan needs --time T")};
    if (!line.output) return Error{QStringLiteral("plateau-scan needs -o FILE.plt")};
    return line;
}

// clang-format off
const Command kCommands[] = {
    {"control", 1, runControl},
    {"customer", kOwnArguments, runCustomer},
    {"dump", 1, runDump},
    {"evaluate", 1, runEvaluate},
    {"export", 1, runExport},
    {"iso11929", 1, runIso11929},
    {"journal", kOwnArguments, runJournal},
    {"link", 0, runLink},
    {"measure", 1, runMeasure},
    {"person", kOwnArguments, runPerson},
    {"plateau", 1, runPlateau},
    {"plateau-scan", 0, runPlateauScan},
    {"print", 1, runPrintStub},
    {"read", 0, runRead},
    {"register", kOwnArguments, runRegister},
    {"report", kOwnArguments, runReportStub},
    {"sample", kOwnArguments, runSample},
    // Hidden: a test hook of scripts/killsave.sh, not in the usage text.
    {"save-placement", 6, runSavePlacement},
    {"set-password", 1, runSetPassword},
};
// clang-format on

const Command* commandNamed(const QString& name) {
    // A linear search with an exact, case-sensitive comparison. An unknown name gives nullptr.
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name)) return &c;
    }
    return nullptr;
}

}  // namespace

// Encodes the text as UTF-8 before writing it with its newline.
void writeTextLine(std::ostream& stream, const QString& text) { writeLine(stream, text.toUtf8()); }

namespace {

// What `radtool --help` and `radtool COMMAND --help` say of each command.
struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* summary;
    // An empty string for a command without options of its own; commandHelpText then prints no
    // Options section.
    const char* options;
};

// clang-format off
const CommandHelp kCommandHelp[] = {
    {"dump", "dump FILE",
     "Print a file of the program folder (settings, chamber registry, record, results, "
     "spectrum, plateau) as one JSON object.",
     ""},
    {"link", "link [--device PATH] [--port N]",
     "Check the link to the analyser: its stop command must be answered in full.",
     "  --port N        the analyser's port \"COM\" N, 1..16 (default 1)\n"
     "  --device PATH   the device port N stands for (default: ports.cfg, else /dev/ttyS(N-1))\n"},
    {"read", "read [--device PATH] [--port N]",
     "Stop the analyser and print its memory (512 channels) as JSON.",
     "  --port N        the analyser's port \"COM\" N, 1..16 (default 1)\n"
     "  --device PATH   the device port N stands for (default: ports.cfg, else /dev/ttyS(N-1))\n"},
    {"evaluate", "evaluate FILE.rad --program zelvan|morvik [--decimal SEP] [-o OUT.rad]",
     "Evaluate a results file with the program's rules and save it.",
     "  --program P     zelvan or morvik: whose rules apply\n"
     "  --decimal SEP   the decimal separator written (default: the locale's)\n"
     "  -o OUT.rad      write to OUT.rad instead of FILE.rad\n"},
    {"iso11929", "iso11929 FILE.rad --program zelvan|morvik",
     "Print the characteristic limits by ISO 11929-1 of every sample row as JSON.",
     "  --program P     zelvan or morvik\n"},
    {"control", "control NAME --kind efficiency|background",
     "Print a chamber's control chart (points, limits, rules, verdict) as JSON.",
     "  --kind K        efficiency or background: the record charted\n"},
    {"measure", "measure FILE.rad --program zelvan|morvik (--device PATH | --simulate) "
                "--rows R1,R2 [--decimal SEP]",
     "Measure rows of a results file with the analyser or its simulation and save the file.",
     "  --program P     zelvan or morvik\n"
     "  --device PATH   the serial device of the analyser\n"
     "  --simulate      the simulated analyser instead of a device\n"
     "  --rows R1,R2    the row of route 1 and of route 2 (0: the route is not measured)\n"
     "  --decimal SEP   the decimal separator written (default: the locale's)\n"},
    {"export", "export FILE.rad --program zelvan|morvik [--routes 1,2] [--decimal SEP] "
               "-o OUT.xlsx|OUT.csv",
     "Export a results file's routes to a spreadsheet or CSV files.",
     "  --program P     zelvan or morvik\n"
     "  --routes 1,2    the routes exported: 1, 2 or 1,2 (default both)\n"
     "  --decimal SEP   the decimal separator written (default: the locale's)\n"
     "  -o OUT          OUT.xlsx, or OUT.csv (one file per route)\n"},
    {"print", "print FILE.rad --program zelvan|morvik [--routes 1,2] -o OUT.pdf",
     "Print a results file's routes to a PDF file.",
     "  --program P     zelvan or morvik\n"
     "  --routes 1,2    the routes printed: 1, 2 or 1,2 (default both)\n"
     "  -o OUT.pdf      the PDF file written\n"},
    {"plateau", "plateau FILE.plt --route R [--program zelvan|morvik]",
     "Evaluate one route of a plateau file: the plateau and its working point, as JSON.",
     "  --route R       1 or 2\n"
     "  --program P     zelvan or morvik: whose settings (when both are in the folder)\n"},
    {"plateau-scan", "plateau-scan --program zelvan|morvik (--device PATH | --simulate) "
                     "--routes 1,2 --time T -o FILE.plt",
     "Scan the high-voltage plateau of the routes, save the plateau file and the working points.",
     "  --program P     zelvan or morvik\n"
     "  --device PATH   the serial device of the analyser\n"
     "  --simulate      the simulated analyser instead of a device\n"
     "  --routes 1,2    the routes scanned: 1, 2 or 1,2\n"
     "  --time T        the seconds per step, 1..10800\n"
     "  -o FILE.plt     the plateau file written\n"},
    {"set-password", "set-password 1|2",
     "Store service password 1 or 2 as a salted hash; the new password is read from "
     "standard input.",
     ""},
    {"journal", "journal verify [--anchor SEQ:HASH] | journal anchor | journal sync | "
                "journal show [--since DATE] [--until DATE] [--file NAME] [--kind KIND]",
     "Check, anchor, synchronise or show the technical records' journal.",
     "  verify          check the journal's chain (--anchor SEQ:HASH: against a kept anchor)\n"
     "  anchor          print the head of the chain (Seq, Hash, Station) to keep elsewhere\n"
     "  sync            send the spool to the records server named in zaznamy.cfg\n"
     "  show            print entries (--since/--until DATE, --file NAME, --kind KIND)\n"},
    {"register", "register import PATH... | register search [--text T] [--kind K] "
                 "[--chamber C] [--from DATE] [--to DATE] [--sample ID]",
     "Import results files into the register of measurements, or search it.",
     "  import PATH...  add the rows of the results files\n"
     "  search          print matching rows as JSON (--text T, --kind K, --chamber C,\n"
     "                  --from DATE, --to DATE, --sample ID: the rows whose sample\n"
     "                  number is that laboratory sample ID)\n"},
    {"customer", "customer add --name N [--address A] [--contact C] [--email E] [--phone P] | "
                 "customer list",
     "Add a customer of the laboratory, or list them, as JSON.",
     "  add             add a customer; prints {\"Id\": n}\n"
     "  --name N        the customer's name (required)\n"
     "  --address A, --contact C, --email E, --phone P   the rest of the customer's card\n"
     "  list            print {\"Customers\": [...]}\n"},
    {"sample", "sample add --customer ID --point P --sampled \"DD.MM.YYYY HH:MM\" "
               "--determination 222Rn|226Ra [OPTIONS] | sample list [--state S] "
               "[--customer ID] [--text T] | sample show ID | sample reject ID --reason T | "
               "sample cancel ID --reason T | sample label ID -o FILE.pdf|FILE.png",
     "Register a received sample and give it its laboratory ID, or list, show, reject "
     "or cancel samples, as JSON; or write a sample's label.",
     "  add             register a sample received; prints the sample with its ID\n"
     "  --customer ID   the customer's number (customer list)\n"
     "  --point P       the sampling point\n"
     "  --sampled T     the sampling time, \"DD.MM.YYYY HH:MM\"; not after the receipt\n"
     "  --determination 222Rn or 226Ra: which program measures it\n"
     "  --received T    the receipt time (default: now)\n"
     "  --received-by U who received it (default: the operating-system user)\n"
     "  --sampled-by S, --condition T, --volume L (litres), --container C,\n"
     "  --reference R (the customer's own), --note T\n"
     "  list            print {\"Samples\": [...]} (--state received|in work|evaluated|\n"
     "                  reported|rejected|cancelled, --customer ID, --text T: any part\n"
     "                  of the ID, point, reference or note)\n"
     "  show ID         print one sample\n"
     "  reject ID       refuse a sample received or in work (--reason T required)\n"
     "  cancel ID       cancel a sample received or in work (--reason T required)\n"
     "  label ID        write the sample's label as the windows print it: -o FILE.pdf\n"
     "                  (a 70 x 37 mm page) or -o FILE.png (300 dpi); prints\n"
     "                  {\"Id\": ..., \"File\": ...}\n"},
    {"person", "person add --name N --user LOGIN [--user ...] --role analyst|reviewer|approver "
               "[--role ...] [--function F] [--certificate FILE.pem|FILE.p12] [--from DATE] "
               "[--to DATE] [--password-file F] [--passphrase-file F] | person list",
     "Add a person to the laboratory's personnel list (needs the service password), or "
     "list it, as JSON.",
     "  add             add a person; prints the person with its Id\n"
     "  --name N        the person's name\n"
     "  --user LOGIN    an operating-system login of the person (repeatable)\n"
     "  --role R        analyst, reviewer or approver (repeatable)\n"
     "  --from DATE, --to DATE   the roles' validity, YYYY-MM-DD (default: open)\n"
     "  --function F    the person's function\n"
     "  --certificate FILE   the signing certificate, PEM or PKCS#12: its SHA-256 is kept\n"
     "  --passphrase-file F  the PKCS#12 file's passphrase, on the first line of F\n"
     "  --password-file F    service password 1 on the first line of F (default: asked\n"
     "                  for on the terminal without echo, or read from standard input)\n"
     "  list            print {\"Personnel\": [...]}\n"},
    {"report", "report make --samples ID[,ID...] [--lang sk|en] [--conformity] [--deviations T] | "
               "report remake ID [...] | report review ID | report issue ID --key FILE.p12 "
               "[--passphrase-file F] | report amend ID --reason T | report list [--state S] | "
               "report verify FILE.pdf",
     "Draft, review, issue (sign) and amend test reports of evaluated samples, list them, "
     "or verify a report file, as JSON.",
     "  make            a draft of the samples (one customer's, evaluated); prints\n"
     "                  {\"Id\", \"File\", \"State\": \"draft\"}; the user must be an analyst\n"
     "  --samples IDS   laboratory sample IDs, separated by commas\n"
     "  --lang L        the report's language, sk (default) or en\n"
     "  --conformity    state conformity with the limits of laboratorium.cfg\n"
     "  --deviations T  deviations from the method (default: none)\n"
     "  remake ID       the draft made again from the results as they are now\n"
     "                  (--lang L, --conformity yes|no, --deviations T)\n"
     "  review ID       the draft reviewed by the user (a reviewer who measured and\n"
     "                  evaluated none of its results)\n"
     "  issue ID        the reviewed report signed and kept in PROTOKOLY/; prints\n"
     "                  {\"Id\", \"File\", \"Sha256\"}\n"
     "  --key FILE.p12  the approver's signing key; its certificate must be in the\n"
     "                  personnel list with a valid approver authorisation\n"
     "  --passphrase-file F  the key's passphrase on the first line of F (default:\n"
     "                  asked for on the terminal without echo, or read from standard input)\n"
     "  amend ID        a new draft ID-Z1 that replaces the issued report ID once issued\n"
     "  --reason T      why the report is amended (required)\n"
     "  list            print {\"Reports\": [...]} (--state draft|reviewed|issued|withdrawn,\n"
     "                  --customer T, --from DATE, --to DATE: drafted between)\n"
     "  verify FILE     exit 0 only when the file's signature is valid over the whole\n"
     "                  file, the signer was an approver on the day of signing, and the\n"
     "                  journal holds the file as issued and not withdrawn; else exit 1\n"
     "                  with the reason\n"},
};
// clang-format on

const CommandHelp* helpOf(const QString& name) {
    // kCommandHelp has no entry for save-placement, so this returns nullptr for it.
    // `save-placement --help` is then refused as an unknown command, and a wrong operand count
    // shows an empty synopsis.
    for (const CommandHelp& h : kCommandHelp) {
        if (name == QLatin1String(h.name)) return &h;
    }
    return nullptr;
}

// An option given without its value: what it takes.
QString valueExpected(const QString& option) {
    // Maps an option that lacks its value to a description of what it takes; for example, a
    // trailing "--port" yields "--port takes a number 1..16". An option not in the table gets
    // "OPTION needs a value".
    static const struct {
        const char* option;
        const char* value;
    } kValues[] = {
        {"--device", "the path of a serial device"},
        {"--port", "a number 1..16"},
        {"--rows", "two row numbers R1,R2"},
        {"--route", "1 or 2"},
        {"--routes", "1, 2 or 1,2"},
        {"--time", "1..10800 seconds"},
        {"--program", "zelvan or morvik"},
        {"--decimal", "one character"},
        {"-o", "a file name"},
    };
    for (const auto& v : kValues) {
        if (option == QLatin1String(v.option))
            return QStringLiteral("%1 takes %2").arg(option, QLatin1String(v.value));
    }
    return QStringLiteral("%1 needs a value").arg(option);
}

// The options every command shares, printed at the end of the general help.
const char kCommonOptions[] =
    "  --home DIR      the program folder; a relative FILE, OUT or PATH is taken from the "
    "--home folder; without --home, from the current folder\n"
    "  --yes | --no    answer questions Yes (OK) or No (Cancel); default --no\n"
    "  --verbose       also write status texts and prompts to standard error\n"
    "  --help, -h      this help; COMMAND --help: the command's options\n"
    "  --version       radtool's version\n"
    "  --              ends the options\n";

}  // namespace

QString helpText() {
    QString text = QStringLiteral(
        "usage: radtool [--home DIR] [--yes | --no] [--verbose] COMMAND [ARGUMENTS...]\n"
        "\n"
        "The headless companion of zelvan and morvik.\n"
        "\n"
        "Commands:\n");
    // Lists the commands in kCommandHelp's order, not kCommands'. arg with width -14
    // left-justifies each name, so "dump" is followed by 10 spaces before its summary.
    for (const CommandHelp& h : kCommandHelp)
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(h.name), -14)
                    .arg(QLatin1String(h.summary));
    text += QStringLiteral("\nOptions:\n") + QLatin1String(kCommonOptions) +
            QStringLiteral("\nradtool COMMAND --help shows the options of a command.");
    return text;
}

QString commandHelpText(const QString& command) {
    const CommandHelp* h = helpOf(command);
    // An empty string for an unknown command. runRadtool never gets one, because parseCommandLine
    // checks helpOf before setting helpCommand.
    if (!h) return {};
    QString text =
        QStringLiteral("usage: radtool [--home DIR] [--yes | --no] [--verbose] %1\n\n%2\n")
            .arg(QLatin1String(h->synopsis), QLatin1String(h->summary));
    // Tests the first character, so an empty options string skips the Options heading.
    if (*h->options) text += QStringLiteral("\nOptions:\n") + QLatin1String(h->options);
    text += QStringLiteral("\nradtool --help shows the options every command takes.");
    return text;
}

void writeJsonLine(std::ostream& stream, const QJsonObject& object) {
    // Compact JSON, so the whole object fits on one output line.
    writeTextLine(stream, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

Result<CommandLine> parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    // Only the arguments before the first "--" are read as options. Everything after it becomes a
    // word at the end, even "--help".
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = end < 0 ? arguments : arguments.mid(0, end);
    // A trailing --home has no folder after it and is refused before homeOption reads the list.
    if (!options.isEmpty() && options.last() == QLatin1String("--home")) {
        return Error{QStringLiteral("--home needs a folder")};
    }
    line.home = homeOption(options);
    // A --home given an empty string is refused too, rather than meaning the current folder.
    if (line.home && line.home->isEmpty()) return Error{QStringLiteral("--home needs a folder")};

    QStringList words;
    bool answered = false;
    const QStringList rest = withoutHomeOption(options);
    // Options before the command name are parsed as usual. Once the first word names a
    // kOwnArguments command, every later argument becomes a word except --help and -h, which set
    // help. For example, "journal show --kind X" gives the words journal, show, --kind and X.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& a = rest.at(i);
        // The records commands read their own options.
        if (!words.isEmpty()) {
            const Command* first = commandNamed(words.first());
            if (first && first->operands == kOwnArguments) {
                if (a == QLatin1String("--help") || a == QLatin1String("-h"))
                    line.help = true;
                else
                    words.append(a);
                continue;
            }
        }
        if (a == QLatin1String("--device") || a == QLatin1String("--port")) {
            // A missing value and an empty-string value are both treated as absent.
            if (i + 1 >= rest.size() || rest.at(i + 1).isEmpty()) {
                return Error{valueExpected(a)};
            }
            const QString value = rest.at(++i);
            if (a == QLatin1String("--device")) {
                line.device = value;
                continue;
            }
            bool ok = false;
            const int port = value.toInt(&ok);
            // toInt failing and a number outside 1..16 give the same message.
            if (!ok || port < 1 || port > 16) {
                return Error{QStringLiteral("--port takes a number 1..16")};
            }
            line.port = port;
        } else if (a == QLatin1String("--rows")) {
            if (i + 1 >= rest.size() || rest.at(i + 1).isEmpty()) {
                return Error{valueExpected(a)};
            }
            // parseRows' own error is returned as it stands.
            const Result<std::pair<int, int>> rows = parseRows(rest.at(++i));
            if (!rows) return rows.error();
            line.rows = rows.value();
        } else if (a == QLatin1String("--route") || a == QLatin1String("--routes") ||
                   a == QLatin1String("--time")) {
            if (i + 1 >= rest.size() || rest.at(i + 1).isEmpty()) {
                return Error{valueExpected(a)};
            }
            const QString value = rest.at(++i);
            if (a == QLatin1String("--routes")) {
                const Result<std::pair<bool, bool>> routes = parseRoutes(value);
                if (!routes) return routes.error();
                line.routes = routes.value();
                continue;
            }
            bool ok = false;
            const int number = value.toInt(&ok);
            if (a == QLatin1String("--route")) {
                if (!ok || (number != 1 && number != 2))
                    return Error{QStringLiteral("--route takes 1 or 2")};
                line.route = number;
            } else {
                if (!ok || number < 1 || number > 10800)
                    return Error{QStringLiteral("--time takes 1..10800 seconds")};
                line.time = number;
            }
        } else if (a == QLatin1String("--kind")) {
            // The next word is checked with kindFromKeyword before it is consumed, so a missing
            // value and a bad keyword give the same message. The keyword is stored as typed.
            if (i + 1 >= rest.size() || !control::kindFromKeyword(rest.at(i + 1)))
                return Error{QStringLiteral("--kind takes efficiency or background")};
            line.kind = rest.at(++i);
        } else if (a == QLatin1String("--simulate")) {
            // --simulate takes no value; it is checked against --device only later, per command.
            line.simulate = true;
        } else if (a == QLatin1String("--program") || a == QLatin1String("--decimal") ||
                   a == QLatin1String("-o")) {
            if (i + 1 >= rest.size() || rest.at(i + 1).isEmpty()) {
                return Error{valueExpected(a)};
            }
            const QString value = rest.at(++i);
            if (a == QLatin1String("--program")) {
                if (value != QLatin1String("zelvan") && value != QLatin1String("morvik"))
                    return Error{QStringLiteral("--program takes zelvan or morvik")};
                line.program = value;
            } else if (a == QLatin1String("--decimal")) {
                // Exactly one character: "," passes and ",," is refused.
                if (value.size() != 1)
                    return Error{QStringLiteral("--decimal takes one character")};
                line.decimal = value.at(0);
            } else {
                line.output = value;
            }
        } else if (a == QLatin1String("--yes") || a == QLatin1String("--no")) {
            const bool yes = a == QLatin1String("--yes");
            // --yes and --no may repeat but may not disagree: "--no --no" is accepted, while
            // "--yes --no" is refused. Without either, answers.yes keeps its default.
            if (answered && line.answers.yes != yes)
                return Error{QStringLiteral("--yes and --no exclude each other")};
            answered = true;
            line.answers.yes = yes;
        } else if (a == QLatin1String("--verbose")) {
            line.answers.verbose = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            line.help = true;
        } else if (a == QLatin1String("--version")) {
            line.version = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return Error{
                QStringLiteral("unknown option %1 (radtool --help lists the options)").arg(a)};
        } else {
            words.append(a);
        }
    }
    if (end >= 0) words += arguments.mid(end + 1);
    // With --help and a word, the first word must have a help entry: "radtool frob --help" is
    // refused instead of showing the general help.
    if (line.help && !words.isEmpty()) {
        if (!helpOf(words.first()))
            return Error{QStringLiteral("unknown command %1 (radtool --help lists the commands)")
                             .arg(words.first())};
        line.helpCommand = words.first();
    }
    // Help and version skip every command check below. With both given, runRadtool shows the help,
    // since it tests help first.
    if (line.help || line.version) return line;

    if (words.isEmpty())
        return Error{QStringLiteral("no command (radtool --help lists the commands)")};
    line.command = words.takeFirst();
    const Command* command = commandNamed(line.command);
    if (!command)
        return Error{QStringLiteral("unknown command %1 (radtool --help lists the commands)")
                         .arg(line.command)};
    // Own-argument commands return before the option checks, so options given before their name,
    // such as --port, are neither refused nor used.
    if (command->operands == kOwnArguments) {
        line.operands = words;
        return line;
    }
    // The count must match exactly; for example, dump with two files is refused, and the synopsis
    // is shown.
    if (words.size() != command->operands) {
        const CommandHelp* h = helpOf(line.command);
        return Error{QStringLiteral("%1 takes %2 argument(s): radtool %3")
                         .arg(line.command)
                         .arg(command->operands)
                         .arg(h ? QLatin1String(h->synopsis) : QLatin1String(""))};
    }
    line.operands = words;
    const bool talksToAnalyser =
        line.command == QLatin1String("link") || line.command == QLatin1String("read");
    const bool scans = line.command == QLatin1String("plateau-scan");
    const bool plateau = line.command == QLatin1String("plateau");
    // The plateau commands are checked by checkPlateauCommand alone; none of the checks below
    // apply to them.
    if (scans || plateau) return checkPlateauCommand(line, scans);
    if (line.route || line.time) {
        return Error{QStringLiteral("--route and --time belong to plateau and plateau-scan")};
    }
    const bool measures = line.command == QLatin1String("measure");
    // Each check from here on refuses an option given to a command that does not take it, then
    // demands what the command needs.
    if (!talksToAnalyser && line.port) {
        return Error{QStringLiteral("--port belongs to link and read")};
    }
    if (!talksToAnalyser && !measures && line.device) {
        return Error{QStringLiteral("--device belongs to link, read and measure")};
    }
    const bool evaluates = line.command == QLatin1String("evaluate");
    const bool exports = line.command == QLatin1String("export");
    const bool prints = line.command == QLatin1String("print");
    const bool isoLimits = line.command == QLatin1String("iso11929");
    if (!evaluates && !exports && !prints && line.output)
        return Error{QStringLiteral("-o belongs to evaluate, export and print")};
    if (!evaluates && !measures && !exports && !prints && !isoLimits && line.program) {
        return Error{
            QStringLiteral("--program belongs to evaluate, measure, export, print and iso11929")};
    }
    const bool charts = line.command == QLatin1String("control");
    // The two flags must match: control needs --kind, and every other command must not have it.
    if (charts != line.kind.has_value()) {
        return Error{charts ? QStringLiteral("control needs --kind efficiency|background")
                            : QStringLiteral("--kind belongs to control")};
    }
    if (!evaluates && !measures && !exports && line.decimal) {
        return Error{QStringLiteral("--decimal belongs to evaluate, measure and export")};
    }
    if (!exports && !prints && line.routes)
        return Error{QStringLiteral("--routes belongs to export, print and plateau-scan")};
    // export and print are the only commands here that need -o.
    if ((exports || prints) && !line.output)
        return Error{QStringLiteral("%1 needs -o").arg(line.command)};
    if (!measures && (line.simulate || line.rows)) {
        return Error{QStringLiteral("--simulate and --rows belong to measure")};
    }
    if ((evaluates || measures || exports || prints || isoLimits) && !line.program) {
        return Error{QStringLiteral("%1 needs --program zelvan or morvik").arg(line.command)};
    }
    if (measures) {
        // measure needs exactly one analyser source, and also needs --rows.
        if (line.device.has_value() == line.simulate)
            return Error{QStringLiteral("measure needs either --device PATH or --simulate")};
        if (!line.rows) return Error{QStringLiteral("measure needs --rows R1,R2")};
    }
    return line;
}

// The commands that draw pages: print, report, and sample only with the label subcommand.
bool drawsPages(const CommandLine& line) {
    return line.command == QLatin1String("print") || line.command == QLatin1String("report") ||
           (line.command == QLatin1String("sample") &&
            line.operands.value(0) == QLatin1String("label"));
}

// Parses without printing anything. A line that fails to parse or asks for help gives false, so
// runRadtool prints that error or help itself.
bool asksForPages(const QStringList& arguments) {
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    return parsed && !parsed->help && drawsPages(*parsed);
}

int runRadtool(const QStringList& arguments, std::ostream& out, std::ostream& err,
               PageCommand pages) {
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    if (!parsed) {
        writeError(err, parsed.error().message);
        return kExitError;
    }
    const CommandLine& line = parsed.value();
    if (line.help) {
        writeLine(
            out,
            (line.helpCommand.isEmpty() ? helpText() : commandHelpText(line.helpCommand)).toUtf8());
        return kExitOk;
    }
    if (line.version) {
        writeLine(out, QStringLiteral("radtool %1.%2.%3")
                           .arg(RAD_VERSION_MAJOR)
                           .arg(RAD_VERSION_MINOR)
                           .arg(RAD_VERSION_PATCH)
                           .toUtf8());
        return kExitOk;
    }
    // The clock and the operator are built only for a command that will run; help and version
    // never reach this point.
    SystemClock clock;
    ConsoleOperator op(err, clock, line.answers);
    // With a PageCommand given, print, report and sample label go to it. Without one they reach
    // the kCommands entries, which refuse print and report and, in runSample, sample label.
    if (pages && drawsPages(line)) return pages(line, op, out, err);
    // commandNamed cannot return null here: a line that is not help or version was refused by
    // parseCommandLine unless its command is in kCommands.
    return commandNamed(line.command)->run(line, op, out, err);
}

}  // namespace rad
