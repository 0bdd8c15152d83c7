/*
 * Sets up a laboratory on disk for report tests. reportSeams fixes every Records call to one
 * origin and to fixed UTC and local clocks, and minimalPdf builds a one-page PDF byte by byte.
 * makeReportLab first records, as one user, four people with their roles, a customer and count + 1
 * samples. It then writes a results file of count rows and, as measuredBy, journals a run and an
 * evaluation for each row before noting the saved file.
 */
#include "support/report_fixture.h"

#include "output/results_records.h"
#include "records/journal.h"
#include "samples/sample_book.h"
#include "support/results_fixture.h"
#include "tables/route_table.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rad::test {

// The local time is one hour after utcNow's UTC time, as if the zone ran one hour ahead.
QDateTime reportNow() { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); }

records::RecordsSeams reportSeams(const QString& folder, const QString& user) {
    records::RecordsSeams s;
    s.origin = {user, QStringLiteral("stanica-1"), QStringLiteral("zelvan"),
                QStringLiteral("7.2.0"), folder};
    s.utcNow = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()); };
    s.localNow = [] { return reportNow(); };
    return s;
}

QByteArray minimalPdf(const QByteArray& text) {
    QByteArray escaped = text;
    // Backslashes are escaped first; escaping them after the parentheses would double the
    // backslashes just added.
    escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    // The text is drawn in Helvetica at 10 pt, 40 points from the left and 800 up, on a 595×842
    // point page.
    const QByteArray stream = "BT /F1 10 Tf 40 800 Td (" + escaped + ") Tj ET";
    // Objects are numbered from 1 in list order: catalog, pages, page, contents, font. The
    // references "2 0 R", "3 0 R", "4 0 R" and "5 0 R" depend on that order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R "
        ">> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
            "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at its "n 0 obj" line,
        // as the cross-reference table needs.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table starts with object 0, the head of the free list, so it has objects.size() + 1 = 6
    // entries of 20 bytes each.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    // startxref holds the byte offset of the "xref" line, taken before the table was written.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

namespace {

QDateTime utc(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc());
}

// Each person has the function "laborant", a single login and every role authorised from the same
// fixed start to `until`, which is a null date unless given.
samples::Person person(const QString& name, const QString& login,
                       std::initializer_list<samples::Role> roles, const QString& sha = {},
                       const QDate& until = {}) {
    samples::Person p;
    p.name = name;
    p.function = QStringLiteral("laborant");
    p.users = {login};
    p.certificateSha256 = sha;
    for (samples::Role r : roles) p.authorisations.push_back({r, QDate(2020, 1, 1), until});
    return p;
}

}  // namespace

ReportLab makeReportLab(const QString& folder, int count, const QString& measuredBy) {
    ReportLab lab;
    lab.folder = folder;
    // All three certificates have the same validity. The approver's and the analyst's SHA-256
    // values go to people in the book, the stranger's to nobody.
    lab.approverKey = makeTestCertificate(QStringLiteral("Viera Vedúca"), "tajne", utc(2025, 1, 1),
                                          utc(2030, 1, 1));
    lab.analystKey = makeTestCertificate(QStringLiteral("Alena Analytická"), "tajne",
                                         utc(2025, 1, 1), utc(2030, 1, 1));
    lab.strangerKey = makeTestCertificate(QStringLiteral("Niekto Iný"), "tajne", utc(2025, 1, 1),
                                          utc(2030, 1, 1));
    {
        // The Records and the book are destroyed at the closing brace, before the second Records
        // on the same folder is made.
        records::Records records(folder, reportSeams(folder, QStringLiteral("veduca")));
        samples::SampleBook book(records);
        using samples::Role;
        for (const samples::Person& p :
             {person(QStringLiteral("Alena Analytická"), QStringLiteral("analytik"),
                     {Role::Analyst, Role::Approver}, lab.analystKey.sha256),
              person(QStringLiteral("Kamil Kontrolný"), QStringLiteral("kontrolor"),
                     {Role::Analyst, Role::Reviewer}),
              person(QStringLiteral("Viera Vedúca"), QStringLiteral("veduca"),
                     {Role::Reviewer, Role::Approver}, lab.approverKey.sha256),
              person(QStringLiteral("Oto Odišiel"), QStringLiteral("odisiel"),
                     {Role::Reviewer, Role::Approver}, {}, QDate(2025, 12, 31))}) {
            const auto added = book.addPerson(p);
            EXPECT_TRUE(added) << added.error().message.toStdString();
        }
        samples::Customer c;
        c.name = QStringLiteral("Vodárne Sever a.s.");
        c.address = QStringLiteral("Hlavná 1, 010 01 Žilina");
        c.contact = QStringLiteral("Ing. Eva Malá");
        c.email = QStringLiteral("eva.mala@vodarne.example");
        // value() is taken without a check, so the customer's id is used directly.
        lab.customer = book.addCustomer(c).value().id;
        // The loop runs count + 1 times. With count 3, indexes 0..2 go to lab.samples and index 3
        // becomes lab.unmeasured, which gets no results row. Only index 0 gets a reference.
        for (int i = 0; i <= count; ++i) {
            samples::Sample s;
            s.customer = lab.customer;
            s.point = QStringLiteral("Studňa č. %1").arg(i + 1);
            s.reference = i == 0 ? QStringLiteral("OBJ-77/%1").arg(i + 1) : QString();
            s.sampled = QDateTime(QDate(2026, 3, 1), QTime(7, 30));
            s.received = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
            s.sampledBy = QStringLiteral("J. Novák");
            s.receivedBy = QStringLiteral("veduca");
            s.condition = QStringLiteral("neporušená, 4 °C");
            s.volume = 0.25;
            const auto added = book.addSample(s);
            EXPECT_TRUE(added) << added.error().message.toStdString();
            if (i < count)
                lab.samples << added.value().id;
            else
                lab.unmeasured = added.value().id;
        }
    }

    // Measured and evaluated by `measuredBy`: its run and evaluation entries, then the save.
    lab.resultsFile = QDir(folder).filePath(QStringLiteral("den.rad"));
    std::vector<FixtureRow> route1, route2;
    for (int i = 0; i < count; ++i) {
        // Counts that give results above and below the decision threshold.
        const bool low = i % 3 == 2;
        FixtureRow row{
            {Kind, QStringLiteral("VZO")},
            {SampleNo, lab.samples[i]},
            {ChamberName, QStringLiteral("K1")},
            {Description, QStringLiteral("Studňa č. %1").arg(i + 1)},
            {Volume, QStringLiteral("0,25")},
            {SamplingTime, QStringLiteral("01.03.2026 07:30")},
            {BackgroundCountsTime, QStringLiteral("100/1000")},
            {RowEfficiency, QStringLiteral("1,5")},
            {SampleCountsTime,
             low ? QStringLiteral("305/3000") : QStringLiteral("%1/3000").arg(3000 + 100 * i)},
            {StartTime, QStringLiteral("01.03.2026 13:00")},
            {Activity, low ? QStringLiteral("1,2000E-03") : QStringLiteral("2,5002E+00")},
            {Nva, QStringLiteral("5,2768E-02")},
            {Nda, QStringLiteral("1,0804E-01")},
            {Uncertainty, QStringLiteral("2,5611E-01")},
            {FactorB, QStringLiteral("0,97759 / 3,00")},
            {FactorC, QStringLiteral("1,00315 / 0,83")},
            {FactorD, QStringLiteral("0,98501 / 2,00")}};
        (i < 20 ? route1 : route2).push_back(row);
    }
    const QByteArray bytes = resultsFixture(route1, route2);
    QFile out(lab.resultsFile);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    // This second Records carries measuredBy as its user, so the journal entries below record that
    // user.
    records::Records records(folder, reportSeams(folder, measuredBy));
    samples::nameEntriesByPerson(records);
    const QString file = records::journalPath(lab.resultsFile);
    for (int i = 0; i < count; ++i) {
        // Row numbers start at 1 in each route: i 0 is route 1 row 1, i 19 is route 1 row 20, and
        // i 20 is route 2 row 1.
        const int route = i < 20 ? 1 : 2;
        const int row = i < 20 ? i + 1 : i - 19;
        const QJsonObject routes{
            {QString::number(route), QJsonObject{{QStringLiteral("row"), row}}}};
        // The run entry carries {"routes": {"<route>": {"row": n}}}, while the evaluation entry
        // carries no data. Both point at the journal path of the results file, the route and the
        // row.
        EXPECT_TRUE(records.journal(
            {records::EntryKind::Run, {file, route, row}, {{QStringLiteral("routes"), routes}}}));
        EXPECT_TRUE(records.journal({records::EntryKind::Evaluation, {file, route, row}, {}}));
    }
    // The saved file is noted with the same bytes that were written, after all the journal
    // entries.
    const auto noted = noteSavedResultsFile(records, lab.resultsFile, bytes);
    EXPECT_TRUE(noted) << noted.error().message.toStdString();
    return lab;
}

}  // namespace rad::test
