// How long a test report of many samples takes from the evaluated results
// to a signed file: the draft (results read from the results file, the
// ISO 11929 limits, the journal's analysts, the PDF/A-1b) and the issue
// (the review, the PDF made again with the date of issue, the PAdES
// signature, the file kept and journaled, the samples reported), in a
// folder of its own each run. Run by bench/report.sh, offscreen.
//
//   bench_report [RUNS] [SAMPLES]   (default 10 runs, 20 samples)
//
// Prints the first, median and slowest draft + review + issue in ms.

#include "records/records.h"
#include "reports/pdf_signature.h"
#include "reports/report_book.h"
#include "reports/report_pdf_ui.h"
#include "samples/sample_book.h"
#include "support/report_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace rad;

reports::ReportSetup setup() {
    reports::ReportSetup s;
    s.laboratory.laboratory = {QStringLiteral("Radónové laboratórium"),
                               QStringLiteral("Vodná 5, 010 01 Žilina"), {}};
    s.resultsAsNda = [](ProgramKind) { return true; };
    s.render = reports::renderReportPdf;
    return s;
}

struct Desk {
    records::Records records;
    samples::SampleBook samples{records};
    reports::ReportBook book{records, samples, setup()};
    Desk(const QString& folder, const QString& user)
        : records(folder, test::reportSeams(folder, user)) {
        samples::nameEntriesByPerson(records);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int count = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 40) : 20;
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        const test::ReportLab lab = test::makeReportLab(dir.path(), count);
        auto key = reports::openSigningKey(lab.approverKey.pkcs12, lab.approverKey.passphrase,
                                           QStringLiteral("veduca.p12"));
        if (!key) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(key.error().message));
            return 1;
        }
        Desk analyst(dir.path(), QStringLiteral("analytik"));
        Desk reviewer(dir.path(), QStringLiteral("kontrolor"));
        QElapsedTimer timer;
        timer.start();
        reports::NewReport request;
        request.samples = lab.samples;
        request.conformity = true;
        const auto draft = analyst.book.make(request);
        const auto reviewed = draft ? reviewer.book.review(draft->id) : draft;
        const auto issued = reviewed ? reviewer.book.issue(draft->id, key.value()) : reviewed;
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        if (!issued) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(issued.error().message));
            return 1;
        }
        ms.push_back(elapsed);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("report of %d samples, draft + review + issue (signed): first %.1f ms, median "
                "%.1f ms, slowest %.1f ms over %d runs\n",
                count, first, ms[ms.size() / 2], ms.back(), runs);
    return 0;
}
