#include "evaluate_command.h"

#include "chambers/chamber_registry.h"
#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "core/settings_file.h"
#include "evaluation/program_evaluation.h"
#include "output/results_file.h"
#include "output/results_records.h"
#include "records/records.h"
#include "shell/program.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFileInfo>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    const QByteArray bytes = (QStringLiteral("radtool: ") + text).toUtf8();
    err.write(bytes.constData(), bytes.size());
    err << '\n' << std::flush;
}

// Said once when the command ends, whatever its outcome: where the entries
// went when the folder's records store could not be used. The programs say
// it in the status line, which radtool does not show.
class SpoolReport {
public:
    SpoolReport(const records::Records& records, std::ostream& err)
        : records_(records), err_(err) {}
    ~SpoolReport() {
        if (const std::optional<QString> spool = records_.spoolPath()) {
            writeError(err_, QStringLiteral("records: the store %1 cannot be used (%2); the "
                                            "entries went to %3")
                                 .arg(QDir(records_.folder()).filePath(records::storeFileName()),
                                      records_.spoolReason(), *spool));
        } else if (!records_.spoolReason().isEmpty()) {
            writeError(err_, QStringLiteral("records: the store %1 cannot be used (%2), and no "
                                            "spool file could be made: no entry was written")
                                 .arg(QDir(records_.folder()).filePath(records::storeFileName()),
                                      records_.spoolReason()));
        }
    }
    SpoolReport(const SpoolReport&) = delete;
    SpoolReport& operator=(const SpoolReport&) = delete;

private:
    const records::Records& records_;
    std::ostream& err_;
};

}  // namespace

int runEvaluateCommand(const EvaluateRequest& request, Operator& op, std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    SystemClock clock;
    Program program(variant, request.home, op, clock, request.decimalSeparator);
    Context& ctx = program.ctx;
    const SpoolReport spoolReport(*program.records, err);

    // The program's own settings and registry; a folder without them gives the
    // settings of a new program and an empty registry, and nothing is created.
    if (QFileInfo::exists(ctx.path(variant.settingsFileName))) {
        if (!SettingsFile(ctx, SettingsMode::Read)) {
            writeError(err, QStringLiteral("cannot read the settings of %1").arg(request.home));
            return kExitError;
        }
    }
    applySettingsReadChecks(ctx.state);
    if (QFileInfo::exists(ctx.path(chamberFileName()))) LoadChambers(ctx);

    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    if (const Status read = ResultsFile(ctx, request.file, ResultsFileMode::Read); !read) {
        // --no to a file of the other program: its question was the one line.
        if (!isDeclinedLoad(read.error()))
            writeError(err, QStringLiteral("cannot read %1").arg(request.file));
        return kExitError;
    }
    const EvaluationNotices notices = EvaluateTables(ctx, EvaluationNotices::Telling::Caller);
    if (notices.constantsWereNotSet())
        writeError(err, QStringLiteral("the statistical constants (StatConstNva, StatConstNda) are "
                                       "not set: NVA and NDA were left empty"));
    const QString out = request.output.value_or(request.file);
    if (!ResultsFile(ctx, out, ResultsFileMode::Write)) {
        writeError(err, QStringLiteral("cannot write %1").arg(out));
        return kExitError;
    }
    // Rows whose dates the calendar does not have are in the register without a day.
    if (const Result<ResultsFileContents> saved =
            parseResultsFile(formatResultsFile(ctx.table1, ctx.table2))) {
        for (const ImpossibleDate& date : impossibleDates(recordsFileKey(out), saved.value()))
            writeError(err, date.english() +
                                QStringLiteral("; the register holds the row without a date"));
    }
    // A value answered Yes to that did not reach the registry or its record.
    if (ctx.failedSaves > 0) {
        writeError(err, QStringLiteral("%1 was written, but a value could not be stored").arg(out));
        return kExitError;
    }
    return kExitOk;
}

}  // namespace rad
