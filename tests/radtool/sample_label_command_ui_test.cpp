// radtool sample label: a received sample's label written from the folder's
// records as PNG and PDF (zbarimg reads the ID back), its answer on stdout,
// and the refusals: an unknown sample, a suffix that is neither .pdf nor
// .png, a bad command line, and a build without the page commands.

#include "radtool/print_command_ui.h"

#include "radtool/cli.h"
#include "support/pdf_text.h"
#include "support/radtool_folder.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Each test starts from a folder holding one customer and one received sample, whose ID is read
// from the JSON that sample add prints.
class SampleLabelCommand : public test::RadtoolFolder {
protected:
    void SetUp() override {
        // The "--customer 1" of the next call relies on this being the first customer of the new
        // folder.
        ASSERT_EQ(run({"customer", "add", "--name", "Vodárne Žilina"}), kExitOk) << err.str();
        ASSERT_EQ(
            run({"sample", "add", "--customer", "1", "--point", "Studňa 2", "--sampled",
                 "05.03.2026 09:40", "--received", "05.03.2026 12:00", "--determination", "222Rn"}),
            kExitOk)
            << err.str();
        id = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()))
                 .object()
                 .value(QLatin1String("Id"))
                 .toString();
        ASSERT_FALSE(id.isEmpty()) << out.str();
    }

    // Runs with runPageCommand so the page commands are available; a plain run, as in the last
    // test, has none.
    int label(const QStringList& arguments) { return run(arguments, runPageCommand); }

    QString id;
};

TEST_F(SampleLabelCommand, WritesThePngAndPdfLabelOfASample) {
    ASSERT_EQ(label({"sample", "label", id, "-o", "label.png"}), kExitOk) << err.str();
    const QString png = t.path(QStringLiteral("label.png"));
    const QJsonObject answer =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    EXPECT_EQ(answer.value(QLatin1String("Id")).toString(), id);
    EXPECT_EQ(answer.value(QLatin1String("File")).toString(), png);
    EXPECT_EQ(err.str(), "");
    const QImage image(png);
    // 11811 dots per metre is 300 dpi, so 827 by 437 pixels is a label of about 70 by 37 mm (827 /
    // 300 × 25.4 ≈ 70.0).
    EXPECT_EQ(image.size(), QSize(827, 437));
    EXPECT_NEAR(image.dotsPerMeterX(), 11811, 1);
    // The barcode is checked only where zbarimg is installed. With --raw it prints the decoded
    // data alone, which must equal the sample ID.
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        ASSERT_TRUE(zbar.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), id);
    }

    // -o before the command word is radtool's own option: the same.
    ASSERT_EQ(run({"-o", "label.pdf", "sample", "label", id}, runPageCommand), kExitOk)
        << err.str();
    const QString pdf = t.path(QStringLiteral("label.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The skip comes after the PNG checks have run, so only the PDF text check depends on
    // pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "no pdftotext (scripts/install-deps.sh installs poppler-utils)";
    const QString text = test::pdfText(pdf, 1);
    EXPECT_TRUE(text.contains(id)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vodárne Žilina"))) << text.toStdString();
}

TEST_F(SampleLabelCommand, RefusesAnUnknownSampleABadSuffixAndABadCommandLine) {
    struct Case {
        QStringList arguments;
        int code;
        const char* message;
    };
    // An unknown sample and a suffix that is not .png or .pdf give exit code 1 and name the sample
    // or the file. A missing output, a missing ID, two IDs or an unknown option give kExitError
    // and the usage line.
    const Case cases[] = {
        {{"sample", "label", "2026-9999", "-o", "x.png"}, 1, "no sample 2026-9999"},
        {{"sample", "label", id, "-o", "x.jpg"}, 1, "x.jpg"},
        {{"sample", "label", id}, kExitError, "usage: radtool"},
        {{"sample", "label", "-o", "x.png"}, kExitError, "usage: radtool"},
        {{"sample", "label", id, id, "-o", "x.png"}, kExitError, "usage: radtool"},
        {{"sample", "label", id, "--dpi", "600", "-o", "x.png"}, kExitError, "usage: radtool"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label(c.arguments), c.code) << c.arguments.join(' ').toStdString();
        // Every refusal prints nothing on stdout and exactly one line on stderr.
        EXPECT_EQ(out.str(), "");
        const std::string said = err.str();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // No refused call leaves either output file behind.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x.png"))));
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x.jpg"))));
}

TEST_F(SampleLabelCommand, OnlyTheLabelNeedsTheGuiApplication) {
    // asksForPages decides from the arguments alone whether a command needs the page commands; the
    // label's help text and sample show do not need them.
    EXPECT_TRUE(asksForPages({"sample", "label", id, "-o", "x.png"}));
    EXPECT_FALSE(asksForPages({"sample", "label", "--help"}));
    EXPECT_FALSE(asksForPages({"sample", "show", id}));
    // Without the page commands (a headless build) the label is refused.
    EXPECT_EQ(run({"sample", "label", id, "-o", "x.png"}), kExitError);
    EXPECT_NE(err.str().find("not available"), std::string::npos) << err.str();
    EXPECT_EQ(run({"sample", "show", id}, runPageCommand), kExitOk) << err.str();
}

}  // namespace
}  // namespace rad
