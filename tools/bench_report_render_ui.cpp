// How long a test report takes to become PDF bytes: the layout and the
// painting of a report of many samples into a PDF/A-1b in memory. Run by
// bench/report_render.sh, offscreen.
//
//   bench_report_render [RUNS] [SAMPLES] [OUT.pdf]   (default 20 runs, 20 samples)
//
// Prints the median and the slowest rendering in ms and the file's size;
// with OUT.pdf also writes the last rendering there, to look at.

#include "reports/report_pdf_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace rad::reports;

ReportContent benchReport(int samples) {
    ReportContent c;
    c.id = QStringLiteral("P-2026-0001");
    c.laboratory = {QStringLiteral("Radon laboratory"), QStringLiteral("Main street 1, Town"),
                    QString()};
    c.customer = {QStringLiteral("Water works"),
                  QStringLiteral("Water street 50, Town, treatment plant, building C, room 214"),
                  QStringLiteral("A. Person"), QStringLiteral("a.person@example.org"), QString()};
    for (int i = 1; i <= samples; ++i) {
        ReportSample s;
        s.id = QStringLiteral("S-2026-%1").arg(i, 3, 10, QLatin1Char('0'));
        s.description = QStringLiteral("Well %1 by the pumping station, north side").arg(i);
        s.condition = QStringLiteral("intact, cooled");
        s.sampled = QDateTime(QDate(2026, 3, 2), QTime(8, 10));
        s.received = QDateTime(QDate(2026, 3, 2), QTime(14, 5));
        s.measured = QDateTime(QDate(2026, 3, 3), QTime(9, 0));
        s.determination = QStringLiteral("222Rn");
        s.method = QStringLiteral("ISO 13164-3");
        s.statement = {ResultForm::Value, 12.3 * i, 1.1 * i, 2};
        s.decisionThreshold = 0.021;
        s.detectionLimit = 0.052;
        s.conformity = Conformity::Conforms;
        c.samples.push_back(s);
    }
    c.conformityAsked = true;
    c.limits = {{QStringLiteral("222Rn"), 100, QStringLiteral("Decree 247/2017")}};
    c.anchor = QStringLiteral("Records: 123 · 9f2c41e0");
    c.issued = QDate(2026, 3, 12);
    c.reviewedBy = QStringLiteral("B. Reviewer");
    c.authorisedBy = QStringLiteral("C. Approver");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int samples = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const ReportContent content = benchReport(samples);

    std::vector<double> times;
    QByteArray last;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto pdf = renderReportPdf(content);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!pdf) {
            std::fprintf(stderr, "%s\n", qPrintable(pdf.error().message));
            return 1;
        }
        last = *pdf;
    }
    if (argc > 3) {
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly) || out.write(last) != last.size()) return 1;
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf(
        "report of %d samples, %d runs: first %.1f ms, median %.1f ms, slowest %.1f ms, "
        "%lld bytes\n",
        samples, runs, first, times[times.size() / 2], times.back(),
        static_cast<long long>(last.size()));
    return 0;
}
