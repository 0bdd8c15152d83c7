// The spectra commands: loading a file into one view or both, the main
// caption, saving the last block with the overwrite question, clearing, and
// a failed load that changes nothing.

#include "spectra/spectra_commands.h"

#include "spectra/spectra_file.h"
#include "spectra/spectrum_csv.h"
#include "spectra/spectrum_views.h"
#include "support/test_context.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

using test::TestContext;

// A spectrum file written by hand: time 120, channel i holding i + `offset`.
QByteArray spectrumFile(int offset) {
    QByteArray out = " 120 \r\n";
    for (int i = 1; i <= 512; ++i) out += ' ' + QByteArray::number(i + offset) + " \r\n";
    return out;
}

class SpectraCommandsTest : public ::testing::Test {
protected:
    SpectraCommandsTest() {
        // The load dialog is expected to open on this DATA folder under the test directory, and
        // dataFile puts its files there.
        QDir(t.dir.path()).mkpath(QStringLiteral("DATA"));
        // Channel i holds -i, so any value left from the fixture is told apart from one read from
        // a file; ClearingThenSavingWritesTheLastBlock relies on channel 1 still holding -1.
        for (int i = 1; i <= 512; ++i) t.ctx.state.Channels[size_t(i)] = -i;
        // The copy puts channels 1..256 into route 1's spectrum and 257..512 into route 2's, the
        // same split the loaders use.
        copyChannelsToSpectrum(t.ctx);
    }
    QString dataFile(const QString& name, const QByteArray& bytes) {
        const QString path = t.path(QStringLiteral("DATA/") + name);
        test::writeFile(path, bytes);
        return path;
    }

    TestContext t;
    // This member is declared after t, so the context exists before the views are built from it.
    SpectrumViews views{t.ctx};
};

TEST_F(SpectraCommandsTest, LoadingShowsTheViewNamedByTheLastCharacter) {
    struct Case {
        const char* name;
        std::vector<int> routes;
    };
    // A name ending in "1" or "2" shows only that route's view; any other ending shows both, route
    // 2 first.
    const Case cases[] = {{"abc.sp2", {2}}, {"abc.sp1", {1}}, {"abc.txt", {2, 1}}};
    for (const Case& c : cases) {
        // Each case gets its own context and views, so queued files, recorded dialogs and drawn
        // views do not carry over between cases.
        TestContext tc;
        SpectrumViews v(tc.ctx);
        const QString path = tc.path(QString::fromLatin1(c.name));
        test::writeFile(path, spectrumFile(0));
        // The next file dialog answers with this path; an empty string makes it a cancelled
        // dialog.
        tc.op.queueFile(path);
        tc.op.caption = QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]");

        const SpectraShown shown = LoadSpectrumFile(tc.ctx, v);
        EXPECT_EQ(shown.routes, c.routes) << c.name;
        EXPECT_TRUE(shown.tile) << c.name;
        // The main caption goes on naming the results file.
        EXPECT_EQ(tc.op.caption, QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]")) << c.name;
        for (int route : {1, 2}) {
            const bool shownHere = std::count(c.routes.begin(), c.routes.end(), route) > 0;
            // A view the file does not name is left undrawn and keeps its default caption "Trasa
            // č.N".
            EXPECT_EQ(v.view(route).drawn, shownHere) << c.name << route;
            EXPECT_EQ(v.view(route).caption,
                      shownHere ? path : QStringLiteral("Trasa č.%1").arg(route))
                << c.name << route;
        }
        // Both routes' spectra are taken from the block, whichever view shows.
        EXPECT_EQ(tc.ctx.state.Spectrum[1][1], 1);
        // With offset 0, channel 257 holds 257 and becomes channel 1 of route 2, while channel 1
        // becomes channel 1 of route 1.
        EXPECT_EQ(tc.ctx.state.Spectrum[1][2], 257);
        // The time comes from the file's first line, " 120 ".
        EXPECT_EQ(tc.ctx.state.SpectrumTime, 120.0f);
    }
}

TEST_F(SpectraCommandsTest, TheLoadDialogAndTheCaptionOfACancelledLoad) {
    t.op.caption = QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]");
    t.op.queueFile(QString());
    // A cancelled dialog shows no route and loads nothing.
    EXPECT_TRUE(LoadSpectrumFile(t.ctx, views).routes.empty());
    ASSERT_EQ(t.op.fileDialogs.size(), 1u);
    const FileDialog& d = t.op.fileDialogs[0];
    EXPECT_EQ(d.mode, FileDialogMode::Open);
    EXPECT_EQ(d.title, QStringLiteral("Načítanie spektra"));
    EXPECT_EQ(d.folder, t.path(QStringLiteral("DATA")));
    EXPECT_EQ(d.filter, QStringLiteral("Spektra (*.sp*)|*.sp*|Všetky súbory (*.*)|*.*"));
    // No empty brackets in the place of the results file.
    EXPECT_EQ(t.op.caption, QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]"));

    // The test panel's load asks with its own title and leaves the caption alone.
    t.op.caption = QStringLiteral("ZELVAN");
    t.op.queueFile(QString());
    EXPECT_TRUE(LoadSpectraFile(t.ctx, views).routes.empty());
    // The second dialog of this test is recorded at index 1.
    EXPECT_EQ(t.op.fileDialogs[1].title, QStringLiteral("Načítanie spektier"));
    EXPECT_EQ(t.op.caption, QStringLiteral("ZELVAN"));
}

TEST_F(SpectraCommandsTest, MorvikKeepsItsCaptionToo) {
    // The same load in the morvik variant puts the path on view 1 for an .sp1 file and leaves that
    // variant's main caption as it was.
    TestContext tm(morvikVariant());
    SpectrumViews v(tm.ctx);
    const QString path = tm.path(QStringLiteral("m.sp1"));
    test::writeFile(path, spectrumFile(0));
    tm.op.queueFile(path);
    tm.op.caption = QStringLiteral("MORVIK [/lab/DATA/Den.rad]");
    LoadSpectraFile(tm.ctx, v);
    EXPECT_EQ(v.view(1).caption, path);
    EXPECT_EQ(tm.op.caption, QStringLiteral("MORVIK [/lab/DATA/Den.rad]"));
}

TEST_F(SpectraCommandsTest, TheTestPanelLoadShowsBothViewsRoute2First) {
    const QString path = dataFile(QStringLiteral("x.sp1"), spectrumFile(1000));
    t.op.queueFile(path);
    const SpectraShown shown = LoadSpectraFile(t.ctx, views);
    // The test panel's load shows both views, route 2 first, even though the name ends in "1".
    EXPECT_EQ(shown.routes, (std::vector<int>{2, 1}));
    EXPECT_EQ(views.view(1).caption, path);
    EXPECT_EQ(views.view(2).caption, path);
    // Channel 512 holds 512 + 1000 = 1512 and lands in channel 256 of route 2.
    EXPECT_EQ(t.ctx.state.Spectrum[256][2], 1512);
    EXPECT_EQ(views.view(2).sourceFile, path);
}

TEST_F(SpectraCommandsTest, AFailedLoadChangesNothing) {
    QByteArray broken = spectrumFile(1000);
    // The file now ends in the middle of the channels, so the read fails on a missing line.
    broken.truncate(broken.size() / 2);  // half of the channels
    const QString path = dataFile(QStringLiteral("half.sp2"), broken);
    const auto spectrumBefore = t.ctx.state.Spectrum;
    const auto channelsBefore = t.ctx.state.Channels;
    // View 2 is drawn first, so a picture exists to compare after the failed loads.
    views.DrawSpectrum(2);
    const SpectrumPicture pictureBefore = views.view(2).picture;
    t.op.caption = QStringLiteral("ZELVAN  [OLD.RAD]");

    // Both loaders run against the same broken file and must each leave all state as it was.
    for (auto load : {&LoadSpectrumFile, &LoadSpectraFile}) {
        t.op.queueFile(path);
        EXPECT_TRUE(load(t.ctx, views).routes.empty());
        ASSERT_FALSE(t.op.messages.empty());
        // The message names the file with the platform's separators and the line at which the read
        // stopped.
        EXPECT_TRUE(t.op.messages.back().text.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(t.op.messages.back().text.contains(QStringLiteral("riadok")));
        EXPECT_EQ(t.ctx.state.Spectrum, spectrumBefore);
        EXPECT_EQ(t.ctx.state.Channels, channelsBefore);
        EXPECT_EQ(views.view(2).caption, QStringLiteral("Trasa č.2"));
        EXPECT_EQ(views.view(2).picture.bars[100].height, pictureBefore.bars[100].height);
        EXPECT_EQ(t.op.caption, QStringLiteral("ZELVAN  [OLD.RAD]"));
    }
}

TEST_F(SpectraCommandsTest, ClearingThenSavingWritesTheLastBlock) {
    const SpectraShown cleared = ClearSpectra(t.ctx, views);
    // Clearing shows both views, route 2 first, and zeroes both routes' 256 channels.
    EXPECT_EQ(cleared.routes, (std::vector<int>{2, 1}));
    for (int i = 1; i <= 256; ++i) {
        ASSERT_EQ(t.ctx.state.Spectrum[size_t(i)][1], 0);
        ASSERT_EQ(t.ctx.state.Spectrum[size_t(i)][2], 0);
    }
    // Clearing leaves the 512-channel block alone; channel 1 still holds the fixture's -1.
    EXPECT_EQ(t.ctx.state.Channels[1], -1);
    // An all-zero spectrum is drawn with a full scale of 10.
    EXPECT_DOUBLE_EQ(views.view(1).picture.fullScale, 10);

    const QString path = t.path(QStringLiteral("DATA/out.sp1"));
    t.op.queueFile(path);
    t.op.caption = QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]");
    t.ctx.state.SpectrumTime = 60;
    EXPECT_TRUE(SaveSpectraFile(t.ctx));
    EXPECT_EQ(t.op.fileDialogs.back().mode, FileDialogMode::Save);
    EXPECT_EQ(t.op.fileDialogs.back().title, QStringLiteral("Uloženie spektier"));
    const SpectraFileContents written = parseSpectraFile(test::readFile(path));
    ASSERT_TRUE(written.complete());
    // The saved file holds the channel block, not the cleared route spectra.
    EXPECT_EQ(written.channels, t.ctx.state.Channels);
    EXPECT_EQ(t.op.caption, QStringLiteral("ZELVAN  [/lab/DATA/Den.rad]"));
    EXPECT_TRUE(t.op.messages.empty());  // a new file asks nothing
}

TEST_F(SpectraCommandsTest, SavingOverAFileAsksFirst) {
    const QString path = dataFile(QStringLiteral("old.sp2"), "old");
    t.op.caption = QStringLiteral("ZELVAN");
    t.op.queueFile(path);
    // Answering No to the overwrite question fails the save and leaves the old bytes.
    t.op.queueAnswer(Answer::No);
    EXPECT_FALSE(SaveSpectraFile(t.ctx));
    ASSERT_EQ(t.op.messages.size(), 1u);
    const MessageBox& q = t.op.messages[0];
    EXPECT_EQ(q.text, QStringLiteral("Súbor s týmto menom už existuje. Chcete ho prepísať ?"));
    EXPECT_EQ(q.title, QStringLiteral("Pozor ..."));
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_EQ(t.op.caption, QStringLiteral("ZELVAN"));

    t.op.queueFile(path);
    t.op.queueAnswer(Answer::Yes);
    // Answering Yes replaces the file with a complete spectrum file.
    EXPECT_TRUE(SaveSpectraFile(t.ctx));
    EXPECT_TRUE(parseSpectraFile(test::readFile(path)).complete());
}

TEST_F(SpectraCommandsTest, AMeasuredSpectrumRowShowsItsViewUnderItsDescription) {
    // Row 1 of route 2's table is the measured row whose description names the spectrum.
    t.ctx.state.RowPos2 = 1;
    RouteTable& table = t.ctx.table(2);
    table.setRowCount(3);
    table.setCell(1, Description, QStringLiteral("voda7.sp2"));
    const SpectraShown shown = ShowMeasuredSpectrum(t.ctx, views, 2);
    EXPECT_EQ(shown.routes, std::vector<int>{2});
    EXPECT_EQ(views.view(2).caption, QStringLiteral("voda7.sp2"));
    // The view's source file is the description's name inside the DATA folder.
    EXPECT_EQ(views.view(2).sourceFile, t.path(QStringLiteral("DATA/voda7.sp2")));
    EXPECT_TRUE(views.view(2).drawn);

    table.setCell(1, Description, QString());
    ShowMeasuredSpectrum(t.ctx, views, 2);
    // With an empty description, route 2's view is captioned "NONAME.sp2".
    EXPECT_EQ(views.view(2).caption, QStringLiteral("NONAME.sp2"));
}

}  // namespace
}  // namespace rad
