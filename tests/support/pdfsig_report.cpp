/*
 * Runs pdfsig on a PDF and judges what it prints. pdfsigReport gives pdfsig a throwaway home and
 * config folder and the C.UTF-8 locale, and returns its standard output and error merged into one
 * text. pdfsigSaysValid then checks each "Signature Validation:" line in that text.
 */
#include "support/pdfsig_report.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace rad::test {

bool pdfsigInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfsig")).isEmpty();
}

QString pdfsigReport(const QString& path) {
    QTemporaryDir home;
    // The QTemporaryDir lives until the function returns, so it outlasts the pdfsig run that uses
    // it as home.
    if (!home.isValid() || !pdfsigInstalled()) return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    // The C locale keeps pdfsig's messages untranslated. pdfsigSaysValid compares them word for
    // word.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("pdfsig"), {path});
    // Only a timeout or a crash empties the report. A nonzero exit code still returns what pdfsig
    // wrote.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(process.readAll());
}

bool pdfsigSaysValid(const QString& report) {
    static const QRegularExpression line(QStringLiteral("Signature Validation:\\s*(.*)$"),
                                         QRegularExpression::MultilineOption);
    int signatures = 0;
    // Each validation line counts as one signature. The first line whose text is not exactly
    // "Signature is Valid." decides false, so two signatures of which the second says something
    // else give false.
    for (const QRegularExpressionMatch& m : line.globalMatch(report)) {
        ++signatures;
        if (m.captured(1).trimmed() != QLatin1String("Signature is Valid.")) return false;
    }
    // An empty report, or one with no validation line at all, counts as not valid.
    return signatures > 0;
}

}  // namespace rad::test
