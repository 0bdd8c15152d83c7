/*
 * Runs poppler's command-line tools and reads their output. A local helper starts a program, waits
 * for it and returns its standard output, or an empty array on a timeout, a crash or a nonzero
 * exit. pdfinfo gives the page count and pdftotext one page's text.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace rad::test {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The limit is 30000 ms, that is 30 s. An empty result makes pdfPageCount return -1 and
    // pdfText return an empty string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

}  // namespace

int pdfPageCount(const QString& path) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& path, int page) {
    return QString::fromUtf8(
               run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")}))
        .simplified();
}

}  // namespace rad::test
