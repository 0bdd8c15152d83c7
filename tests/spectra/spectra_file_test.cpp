// Spectrum files: the bytes written, reading them back, the atomic
// replacement and what a failing read leaves in memory.

#include "spectra/spectra_file.h"

#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace rad {
namespace {

using test::TestContext;

// Every message SpectraFile shows about a read or write failure starts with this text.
const QString kMessageLead = QStringLiteral("Chyba pri práci so súborom spektier - ");

// The lines of a file written by hand: each number as given, CR LF after each.
QByteArray linesOf(const std::vector<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) out += line + "\r\n";
    return out;
}

// A file of 513 lines: the time, then channel i holding i * 10.
QByteArray handWrittenFile(const QByteArray& time = " 300 ") {
    std::vector<QByteArray> lines{time};
    for (int i = 1; i <= 512; ++i) lines.push_back(' ' + QByteArray::number(i * 10) + ' ');
    return linesOf(lines);
}

std::array<std::int32_t, 513> filledChannels(std::int32_t value) {
    // Index 0 is never set and stays 0; the channels are counted from 1 to 512.
    std::array<std::int32_t, 513> channels{};
    for (int i = 1; i <= 512; ++i) channels[size_t(i)] = value;
    return channels;
}

TEST(SpectraFileFormat, WritesEachNumberBetweenBlanksOnItsOwnCrLfLine) {
    std::array<std::int32_t, 513> channels{};
    channels[1] = 17;
    channels[2] = 0;
    channels[3] = -5;
    channels[256] = 2147483647;
    // The lowest 32-bit value is written this way because the literal 2147483648 does not fit an
    // int.
    channels[257] = -2147483647 - 1;
    channels[512] = 99;
    const QByteArray bytes = formatSpectraFile(1000, channels);

    // Splitting on LF leaves the CR at the end of each line and an empty piece after the last line
    // end.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 514);  // 513 lines and nothing after the last CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], " 1000 \r");
    EXPECT_EQ(lines[1], " 17 \r");
    EXPECT_EQ(lines[2], " 0 \r");
    // A negative number has its minus where a positive number has its leading blank; every number
    // is followed by one blank.
    EXPECT_EQ(lines[3], "-5 \r");
    // Channel 4 was never set and is written as 0.
    EXPECT_EQ(lines[4], " 0 \r");
    EXPECT_EQ(lines[256], " 2147483647 \r");
    EXPECT_EQ(lines[257], "-2147483648 \r");
    EXPECT_EQ(lines[512], " 99 \r");
    EXPECT_TRUE(bytes.startsWith(" 1000 \r\n 17 \r\n 0 \r\n-5 \r\n"));
    // The time line follows the same rule: -3 has no leading blank.
    EXPECT_EQ(formatSpectraFile(-3, {}).left(5), "-3 \r\n");
}

TEST(SpectraFileFormat, ReadsAHandWrittenFileAndWhatItWrote) {
    const SpectraFileContents read = parseSpectraFile(handWrittenFile());
    EXPECT_TRUE(read.complete());
    EXPECT_EQ(read.numbersRead, 513);
    EXPECT_EQ(read.spectrumTime, 300);
    EXPECT_EQ(read.channels[1], 10);
    EXPECT_EQ(read.channels[512], 5120);

    std::array<std::int32_t, 513> channels{};
    // The values cycle through zero, positive and negative: i = 1 gives 0, i = 2 gives 2000006, i
    // = 3 gives -3000009; the largest, at i = 512, is 512001536 and still fits 32 bits.
    for (int i = 1; i <= 512; ++i) channels[size_t(i)] = (i % 3 - 1) * i * 1000003;
    // -32768, the lowest 16-bit value, is taken as a time.
    const SpectraFileContents back = parseSpectraFile(formatSpectraFile(-32768, channels));
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.spectrumTime, -32768);
    EXPECT_EQ(back.channels, channels);
}

TEST(SpectraFileFormat, ReaderAcceptsBlanksTabsBareLineFeedsAndExtraLines) {
    std::vector<QByteArray> lines{"\t+60"};
    for (int i = 1; i <= 512; ++i) lines.push_back("   " + QByteArray::number(-i) + "\t ");
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + '\n';
    bytes.chop(1);  // the last line without its line end
    EXPECT_TRUE(parseSpectraFile(bytes).complete());
    // Lines after the 513th are ignored, even one that is not a number.
    const SpectraFileContents read = parseSpectraFile(bytes + "\r\nnot a number\r\n");
    EXPECT_TRUE(read.complete());
    EXPECT_EQ(read.spectrumTime, 60);
    EXPECT_EQ(read.channels[512], -512);
}

TEST(SpectraFileFormat, StopsAtTheFirstLineItCannotTakeKeepingWhatItRead) {
    struct Case {
        const char* name;
        int line;  // 1-based line that is replaced
        QByteArray text;
        const char* reason;
    };
    // The time must fit 16 bits, so 32768 is refused, and a channel must fit 32 bits; a line of
    // 301 characters counts as too long.
    const Case cases[] = {
        {"letters", 5, " 4x ", "riadok 5 neobsahuje jedno celé číslo"},
        {"decimal", 3, " 2.5 ", "riadok 3 neobsahuje jedno celé číslo"},
        {"two numbers", 4, " 1 2 ", "riadok 4 neobsahuje jedno celé číslo"},
        {"sign only", 2, " - ", "riadok 2 neobsahuje jedno celé číslo"},
        {"empty", 6, "", "riadok 6 je prázdny"},
        {"time beyond 16 bits", 1, " 32768 ", "číslo na riadku 1 je mimo rozsahu"},
        {"channel beyond 32 bits", 7, " 2147483648 ", "číslo na riadku 7 je mimo rozsahu"},
        {"huge channel", 7, ' ' + QByteArray(40, '9'), "číslo na riadku 7 je mimo rozsahu"},
        {"line too long", 8, QByteArray(300, ' ') + "1", "riadok 8 je príliš dlhý"},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = handWrittenFile().split('\n');
        // The replacement keeps the CR, so only the content of that one line changes.
        lines[c.line - 1] = c.text + '\r';
        const SpectraFileContents read = parseSpectraFile(lines.join('\n'));
        ASSERT_TRUE(read.failure.has_value()) << c.name;
        EXPECT_EQ(read.failure->message, QString::fromUtf8(c.reason)) << c.name;
        EXPECT_EQ(read.errorLine, c.line) << c.name;
        EXPECT_EQ(read.numbersRead, c.line - 1) << c.name;
        // Line n holds channel n - 1.
        if (c.line > 1) {
            EXPECT_EQ(read.spectrumTime, 300) << c.name;
        }
        if (c.line > 2) {
            EXPECT_EQ(read.channels[size_t(c.line - 2)], (c.line - 2) * 10) << c.name;
        }
        // The channel of the bad line itself is not stored and stays 0.
        EXPECT_EQ(read.channels[size_t(c.line - 1)], 0) << c.name;
    }
}

TEST(SpectraFileFormat, AShortFileIsReadUpToItsEnd) {
    QByteArray bytes = handWrittenFile();
    bytes.truncate(bytes.indexOf("\r\n 2000 \r\n") + 2);  // ends after channel 199
    const SpectraFileContents read = parseSpectraFile(bytes);
    ASSERT_TRUE(read.failure.has_value());
    EXPECT_EQ(read.failure->message, QStringLiteral("súbor končí predčasne, chýba riadok 201"));
    EXPECT_EQ(read.numbersRead, 200);
    EXPECT_EQ(read.error, SpectraReadError::Short);
    EXPECT_EQ(read.errorLine, 201);
    // Channel 199, the last one in the file, was kept.
    EXPECT_EQ(read.channels[199], 1990);

    // Empty input misses its very first line.
    EXPECT_EQ(parseSpectraFile({}).failure->message,
              QStringLiteral("súbor končí predčasne, chýba riadok 1"));
}

TEST(SpectraFile, WritesTheRoundedTimeAndTheChannelsAndReadsThemBack) {
    TestContext t;
    // 300.5 is rounded to 300, so the written file matches handWrittenFile byte for byte.
    t.ctx.state.SpectrumTime = 300.5f;  // halves go to the even neighbour
    for (int i = 1; i <= 512; ++i) t.ctx.state.Channels[size_t(i)] = i * 10;
    const QString path = t.path(QStringLiteral("x.sp1"));

    ASSERT_TRUE(SpectraFile(t.ctx, SpectraDirection::Write, path));
    EXPECT_EQ(test::readFile(path), handWrittenFile());

    TestContext other;
    // Values that differ from the file show that the read overwrote them.
    other.ctx.state.SpectrumTime = 7;
    other.ctx.state.Channels = filledChannels(-1);
    ASSERT_TRUE(SpectraFile(other.ctx, SpectraDirection::Read, path));
    EXPECT_EQ(other.ctx.state.SpectrumTime, 300.0f);
    EXPECT_EQ(other.ctx.state.Channels, t.ctx.state.Channels);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_TRUE(other.op.messages.empty());
}

TEST(SpectraFile, ATimeBeyond16BitsIsRefusedAndLeavesTheOldFile) {
    // 32767.5 rounds to 32768, one above the 16-bit range, and -40000 lies below it.
    for (float time : {32767.5f, -40000.0f}) {
        TestContext t;
        const QString path = t.path(QStringLiteral("x.sp2"));
        test::writeFile(path, "old");
        t.ctx.state.SpectrumTime = time;
        const Status written = SpectraFile(t.ctx, SpectraDirection::Write, path);
        ASSERT_FALSE(written) << time;
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, kMessageLead + QStringLiteral("Pretečenie"));
        EXPECT_EQ(written.error().message, t.op.messages[0].text);
        // The refused write leaves the existing file untouched.
        EXPECT_EQ(test::readFile(path), "old");
    }
}

// Limits the size of the files this process writes, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The old limit is saved so that the destructor can put it back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond fails instead
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        // Only the soft limit changes; the hard limit stays as saved.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SpectraFile, AFailingWriteIsShownAndLeavesTheOldFileWhole) {
    TestContext t;
    // A folder that does not exist.
    EXPECT_FALSE(SpectraFile(t.ctx, SpectraDirection::Write, t.path(QStringLiteral("no/x.sp1"))));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith(kMessageLead));
    // The system's reason for the failure follows the lead text.
    EXPECT_GT(t.op.messages[0].text.size(), kMessageLead.size());  // the system's reason
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);

    // The disk fills up while the new file is written.
    const QString path = t.path(QStringLiteral("x.sp1"));
    test::writeFile(path, handWrittenFile());
    // Each channel line " 5 \r\n" takes 5 bytes, so the 512 lines alone exceed the 1000-byte
    // limit.
    t.ctx.state.Channels = filledChannels(5);  // 2.5 kB of new file
    Status written = Ok{};
    {
        // The limit holds only inside this block; the destructor restores it before any file is
        // read back.
        const FileSizeLimit full(1000);
        written = SpectraFile(t.ctx, SpectraDirection::Write, path);
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_TRUE(t.op.messages[1].text.startsWith(kMessageLead));
    // The old file keeps its earlier content, even though the new one could not be fully written.
    EXPECT_EQ(test::readFile(path), handWrittenFile());
    // No partly written file remains in the folder next to x.sp1.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files), QStringList{"x.sp1"});  // no leftovers
}

TEST(SpectraFile, AFailedReadIsShownWithTheFileAndLineAndChangesNothing) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nothing: no file at all
        QString reason;                  // empty: any system text
    };
    QByteArray shortFile = handWrittenFile();
    shortFile.truncate(shortFile.indexOf("\r\n 1010 \r\n") + 2);  // channels 1..100
    QList<QByteArray> badLines = handWrittenFile().split('\n');
    badLines[50] = " 49,5\r";  // line 51, channel 50
    QList<QByteArray> badLast = handWrittenFile().split('\n');
    badLast[512] = " 99999999999 \r";  // line 513, the last channel
    const Case cases[] = {
        {"missing file", std::nullopt, QString()},
        {"unreadable number", badLines.join('\n'),
         QStringLiteral("riadok 51 neobsahuje jedno celé číslo")},
        {"short file", shortFile, QStringLiteral("súbor končí predčasne, chýba riadok 102")},
        {"unreadable time", linesOf({" 1.5 "}) + handWrittenFile(),
         QStringLiteral("riadok 1 neobsahuje jedno celé číslo")},
        {"last channel out of range", badLast.join('\n'),
         QStringLiteral("číslo na riadku 513 je mimo rozsahu")},
    };
    for (const Case& c : cases) {
        TestContext t;
        const QString path = t.path(QStringLiteral("in.sp1"));
        if (c.file) test::writeFile(path, *c.file);
        t.ctx.state.SpectrumTime = 7;
        // These values must survive every failed read.
        t.ctx.state.Channels = filledChannels(-1);

        const Status read = SpectraFile(t.ctx, SpectraDirection::Read, path);
        ASSERT_FALSE(read) << c.name;
        ASSERT_EQ(t.op.messages.size(), 1u) << c.name;
        const MessageBox& box = t.op.messages[0];
        // A read failure also names the file, with the platform's separators, before the reason.
        const QString lead = kMessageLead + QDir::toNativeSeparators(path) + QStringLiteral(": ");
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(box.text.startsWith(lead)) << c.name;
            EXPECT_GT(box.text.size(), lead.size()) << c.name;
        } else {
            EXPECT_EQ(box.text, lead + c.reason) << c.name;
        }
        EXPECT_EQ(box.icon, Icon::Critical) << c.name;
        EXPECT_EQ(box.title, QStringLiteral("ZELVAN")) << c.name;
        EXPECT_EQ(read.error().message, box.text) << c.name;

        // Nothing of the file reached the store.
        EXPECT_EQ(t.ctx.state.SpectrumTime, 7.0f) << c.name;
        EXPECT_EQ(t.ctx.state.Channels, filledChannels(-1)) << c.name;
    }
}

TEST(SpectraFile, AFileMuchLongerThanASpectrumIsReadByItsFirstLines) {
    TestContext t;
    const QString path = t.path(QStringLiteral("big.sp1"));
    // Four mebibytes of junk after the 513 lines are never looked at.
    test::writeFile(path, handWrittenFile() + QByteArray(4 << 20, 'x'));
    ASSERT_TRUE(SpectraFile(t.ctx, SpectraDirection::Read, path));
    EXPECT_EQ(t.ctx.state.Channels[512], 5120);

    // The third line is four mebibytes of blanks followed by a digit, so it fails as too long.
    test::writeFile(path, linesOf({" 1 ", " 2 "}) + QByteArray(4 << 20, ' ') + "3\r\n");
    EXPECT_FALSE(SpectraFile(t.ctx, SpectraDirection::Read, path));
    EXPECT_TRUE(t.op.messages.back().text.endsWith(QStringLiteral(": riadok 3 je príliš dlhý")));
    // The failed read leaves channel 1 as the earlier read left it.
    EXPECT_EQ(t.ctx.state.Channels[1], 10);  // the whole file read before
}

}  // namespace
}  // namespace rad
