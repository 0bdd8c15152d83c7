// A route's spectrum as CSV: byte order mark, separators, line ends, quoting,
// the decimal separator, the header lines and the 256 channels.

#include "spectra/spectrum_csv.h"

#include "spectra/spectrum_views.h"
#include "support/test_context.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// csvField quotes a field only if it holds the separator, a quote or a line end, and doubles any
// quote inside; a comma stays bare.
TEST(SpectrumCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        QString in;
        QString out;
    };
    // A leading "=" or "@" gets an apostrophe in front; the result is then quoted if it still
    // needs quoting, as "@x;y" does, while a leading minus on a number is kept bare.
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("1,5"), QStringLiteral("1,5")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("\"two\r\nlines\"")},
        {QString(), QString()},
        // What a spreadsheet would run as a formula is shown as text; numbers stay.
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("@x;y"), QStringLiteral("\"'@x;y\"")},
        {QStringLiteral("-1771"), QStringLiteral("-1771")},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in.toStdString();
}

TEST(SpectrumCsv, HoldsTheHeaderLinesAndTheChannelsOfTheRoute) {
    TestContext t;  // decimal comma
    SpectrumViews views(t.ctx);
    for (int i = 1; i <= 256; ++i) {
        t.ctx.state.Spectrum[size_t(i)][1] = i;
        t.ctx.state.Spectrum[size_t(i)][2] = -i;
    }
    t.ctx.state.SpectrumTime = 12.5f;
    // The semicolon in the name makes the file field quoted on the first line.
    views.setSourceFile(2, QStringLiteral("/lab/DATA/a;b.sp2"));
    // The region arrays are counted from 1, with index 0 unused; these two regions are 1..3 and
    // 250..300.
    views.SpectrumRoiFrom = {0, 1, 250};
    views.SpectrumRoiTo = {0, 3, 300};
    views.SpectrumRoiCount = 2;

    const QByteArray csv = spectrumCsv(t.ctx, views, 2);
    // The CSV starts with the UTF-8 byte order mark.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(csv.mid(3));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Every LF must follow a CR.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5 + 1 + 256 + 1);  // header lines, column names, channels, end
    EXPECT_EQ(lines[0], QStringLiteral("Súbor;\"/lab/DATA/a;b.sp2\""));
    EXPECT_EQ(lines[1], QStringLiteral("Trasa;2"));
    EXPECT_EQ(lines[2], QStringLiteral("Čas merania [s];12,5"));
    // The region sums route 2's counts: -1 - 2 - 3 = -6.
    EXPECT_EQ(lines[3], QStringLiteral("ROI;1;3;-6"));
    // Only channels 250..256 exist, so the sum is -(250 + ... + 256) = -7 × 253 = -1771.
    EXPECT_EQ(lines[4], QStringLiteral("ROI;250;300;-1771"));  // 250..256 of the route
    EXPECT_EQ(lines[5], QStringLiteral("channel;counts"));
    EXPECT_EQ(lines[6], QStringLiteral("1;-1"));
    EXPECT_EQ(lines[261], QStringLiteral("256;-256"));
    EXPECT_TRUE(lines[262].isEmpty());

    // Without regions or a file: the same columns, no ROI lines.
    views.SpectrumRoiCount = 0;
    const QStringList plain =
        QString::fromUtf8(spectrumCsv(t.ctx, views, 1).mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(plain[0], QStringLiteral("Súbor;"));
    EXPECT_EQ(plain[3], QStringLiteral("channel;counts"));
    EXPECT_EQ(plain[4], QStringLiteral("1;1"));
}

TEST(SpectrumCsv, ExportAsksBeforeReplacingAndReportsAFailure) {
    TestContext t;
    SpectrumViews views(t.ctx);
    const QString path = t.path(QStringLiteral("s.csv"));
    test::writeFile(path, "old");
    t.op.queueFile(path);
    // Answering No leaves the old file and makes the export fail.
    t.op.queueAnswer(Answer::No);
    EXPECT_FALSE(ExportSpectrumCsv(t.ctx, views, 1));
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_EQ(t.op.fileDialogs.back().mode, FileDialogMode::Save);

    t.op.queueFile(path);
    t.op.queueAnswer(Answer::Yes);
    EXPECT_TRUE(ExportSpectrumCsv(t.ctx, views, 1));
    // The replaced file begins with the byte order mark and the file header line.
    EXPECT_TRUE(test::readFile(path).startsWith("\xEF\xBB\xBFSúbor;"));

    // A folder that does not exist fails the write, and the failure is shown with an exclamation
    // icon.
    t.op.queueFile(t.path(QStringLiteral("no/such/folder/s.csv")));
    EXPECT_FALSE(ExportSpectrumCsv(t.ctx, views, 1));
    EXPECT_TRUE(
        t.op.messages.back().text.startsWith(QStringLiteral("Chyba pri zápise súboru CSV - ")));
    EXPECT_EQ(t.op.messages.back().icon, Icon::Exclamation);
}

}  // namespace
}  // namespace rad
