// A results file names its program by the header of column 7 of its route-1
// header line. Loading a file of the other program asks first.

#include "output/results_file.h"

#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;

// "Čas odberu" and "Uzavretie vzorky v Em.nádobe" in code page 1250, by hand.
const QByteArray kRadonHeader = bytes({0xC8}) + "as odberu";
const QByteArray kRadiumHeader = "Uzavretie vzorky v Em.n" + bytes({0xE1}) + "dobe";

// A file of one row per route whose route-1 header line holds `header` in
// column 7 (column 6 in the layout without the sample-number column).
QByteArray fileWithHeader(const QByteArray& header, bool newLayout = true) {
    const int cells = newLayout ? 25 : 24;
    const int headerCell = newLayout ? 7 : 6;
    QByteArray headerLine;
    for (int c = 1; c <= cells; ++c) headerLine += (c == headerCell ? header : QByteArray()) + '\t';
    QByteArray row = "VZO\t";
    row += QByteArray(cells - 1, '\t');
    QByteArray file = (newLayout ? "NEW" : "OLD") + QByteArray("\r\n 1 \r\n");
    for (int route = 0; route < 2; ++route) file += headerLine + "\r\n" + row + "\r\n";
    return file;
}

struct ResultsFileProgramTest : ::testing::Test {
    explicit ResultsFileProgramTest() : t(morvikVariant()) {
        t.ctx.state.RowCount = 3;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
    }
    Status load(const QByteArray& bytes) {
        const QString path = t.path("r.rad");
        test::writeFile(path, bytes);
        return ResultsFile(t.ctx, path, ResultsFileMode::Read);
    }
    test::TestContext t;
};

TEST_F(ResultsFileProgramTest, TheHeaderNamesTheProgram) {
    const struct {
        QByteArray bytes;
        std::optional<ProgramKind> program;
    } cases[] = {
        {fileWithHeader(kRadonHeader), ProgramKind::Zelvan},
        {fileWithHeader(kRadiumHeader), ProgramKind::Morvik},
        {fileWithHeader(kRadonHeader, false), ProgramKind::Zelvan},
        {fileWithHeader(kRadiumHeader, false), ProgramKind::Morvik},
        {fileWithHeader("Popis"), std::nullopt},
        {fileWithHeader(""), std::nullopt},
    };
    for (const auto& c : cases) {
        const Result<ResultsFileContents> parsed = parseResultsFile(c.bytes);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(resultsFileProgram(*parsed), c.program) << c.bytes.left(40).toStdString();
    }
}

TEST_F(ResultsFileProgramTest, AFileOfTheOtherProgramIsLoadedOnlyOnYes) {
    const Status declined = [&] {
        t.op.queueAnswer(Answer::No);
        return load(fileWithHeader(kRadonHeader));
    }();
    ASSERT_FALSE(declined.ok());
    EXPECT_TRUE(isDeclinedLoad(declined.error()));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              "Súbor výsledkov patrí programu ZELVAN. Chcete ho napriek tomu načítať ?");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(t.ctx.state.RowCount, 3);  // the tables stay as they were
    EXPECT_EQ(t.ctx.table1.cell(1, Kind), "");

    t.op.queueAnswer(Answer::Yes);
    EXPECT_TRUE(load(fileWithHeader(kRadonHeader)).ok());
    EXPECT_EQ(t.ctx.state.RowCount, 1);
    EXPECT_EQ(t.ctx.table1.cell(1, Kind), "VZO");
    // The tables keep their own headers.
    EXPECT_EQ(t.ctx.table1.header(VesselClosing), "Uzavretie vzorky v Em.nádobe");
}

TEST_F(ResultsFileProgramTest, OwnAndUnknownFilesLoadWithoutAQuestion) {
    EXPECT_TRUE(load(fileWithHeader(kRadiumHeader)).ok());
    EXPECT_TRUE(load(fileWithHeader("")).ok());
    EXPECT_TRUE(t.op.messages.empty());

    // zelvan asks about morvik's files in turn.
    test::TestContext zelvan;
    const QString path = zelvan.path("r.rad");
    test::writeFile(path, fileWithHeader(kRadiumHeader));
    zelvan.op.queueAnswer(Answer::No);
    EXPECT_FALSE(ResultsFile(zelvan.ctx, path, ResultsFileMode::Read).ok());
    EXPECT_EQ(zelvan.op.messageTexts(),
              std::vector<QString>{
                  "Súbor výsledkov patrí programu MORVIK. Chcete ho napriek tomu načítať ?"});
}

}  // namespace
}  // namespace rad
