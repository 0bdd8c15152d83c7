/*
 * Implements the commands that draw pages, and the main() that hosts them. runPrintCommand loads a
 * results file into a Program context, lays out the results print for the chosen routes on an A4
 * landscape PDF and paints it. runPageCommand sends report and sample to their own runners and
 * everything else to print. runWithPages filters Qt's messages, starts a QGuiApplication on the
 * offscreen platform and then runs radtool's command line.
 */
#include "print_command_ui.h"
#include "report_command_ui.h"

#include "shell/qt_translations.h"

#include "core/clock.h"
#include "core/context.h"
#include "output/print_painter_ui.h"
#include "results_tables.h"
#include "sample_label_command_ui.h"
#include "shell/program.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <iostream>

namespace rad {

int runPrintCommand(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    const QString home = line.home.value_or(QDir::currentPath());
    const QDir base(home);
    const Variant& variant =
        *line.program == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    SystemClock clock;
    Program program(variant, home, op, clock, line.decimal.value_or(systemDecimalSeparator()));
    Context& ctx = program.ctx;
    const Result<QString> caption = loadResultsTables(ctx, base.filePath(line.operands.at(0)));
    if (!caption) {
        writeTextLine(err, QStringLiteral("radtool: ") + caption.error().message);
        return kExitError;
    }
    // Without --routes both routes print; with only route 1 chosen, the print is Route1.
    const auto [route1, route2] = line.routes.value_or(std::pair{true, true});
    const PrintRoutes routes =
        route1 && route2 ? PrintRoutes::Both : (route1 ? PrintRoutes::Route1 : PrintRoutes::Route2);

    const QString output = base.filePath(*line.output);
    QPdfWriter pdf(output);
    pdf.setCreator(variant.title);
    pdf.setTitle(*caption);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // The results records line comes from the settings of the home folder and is laid out together
    // with both tables and the caption.
    const PrintDocument document = layoutResultsPrint(
        ctx.table1, ctx.table2, routes, *caption, printAreaOf(pdf), resultsPrintRecordsLine(ctx));
    if (const Status printed = paintPrintDocument(pdf, document); !printed) {
        writeTextLine(
            err,
            QStringLiteral("radtool: cannot write %1 (%2)").arg(output, printed.error().message));
        // A partly written PDF is removed, so a failed run leaves no output file behind.
        QFile::remove(output);
        return kExitError;
    }
    // The output path on standard output is the only report of success.
    writeTextLine(out, output);
    return kExitOk;
}

int runPageCommand(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err) {
    if (line.command == QLatin1String("report"))
        return runReportCommand(line.home.value_or(QDir::currentPath()), line.operands, std::cin,
                                out, err);
    if (line.command == QLatin1String("sample")) {
        // The first operand is dropped and the rest are handed to the sample label runner.
        QStringList arguments = line.operands.mid(1);
        // -o before the command word was read as radtool's own option.
        if (line.output) arguments << QStringLiteral("-o") << *line.output;
        return runSampleLabelCommand(line.home.value_or(QDir::currentPath()), arguments, out, err);
    }
    return runPrintCommand(line, op, out, err);
}

int runWithPages(int& argc, char** argv) {
    // A GUI application notes a missing XDG_RUNTIME_DIR, which a console
    // program does not need; radtool's error stream keeps its own lines.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    // qInstallMessageHandler(nullptr) puts back Qt's default handler and returns the one before
    // it. Keeping that handler in a static lets the captureless lambda forward every message
    // except QStandardPaths warnings to it.
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
                return;
            qtHandler(type, context, message);
        });
    // The platform is set before the QGuiApplication exists, because Qt reads it when the
    // application is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installTranslations(app, UiLanguage::English);
    // The program's own name is dropped from the arguments, and runPageCommand is handed in as the
    // runner for the commands.
    return runRadtool(QCoreApplication::arguments().mid(1), std::cout, std::cerr, runPageCommand);
}

}  // namespace rad
