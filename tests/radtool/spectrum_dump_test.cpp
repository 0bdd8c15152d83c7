// `radtool dump FILE.sp1` / `.sp2`: the time and the 512 channels as JSON, and
// one line on standard error with exit code 2 for a file that is not whole.

#include "radtool/cli.h"

#include "support/test_context.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

// 513 lines written by hand: the time, then channel i holding i - 100.
QByteArray spectrumFile() {
    QByteArray out = " 300 \r\n";
    for (int i = 1; i <= 512; ++i) {
        const int v = i - 100;
        out += (v < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(v) + " \r\n";
    }
    return out;
}

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class SpectrumDump : public ::testing::Test {
protected:
    // Writes the bytes under the given name in the temporary home and dumps that relative name,
    // with --home pointing there.
    Outcome dump(const QString& name, const QByteArray& bytes) {
        test::writeFile(QDir(home.path()).filePath(name), bytes);
        std::ostringstream out, err;
        const int code = runRadtool(
            {QStringLiteral("--home"), home.path(), QStringLiteral("dump"), name}, out, err);
        return {code, out.str(), err.str()};
    }
    QTemporaryDir home;
};

TEST_F(SpectrumDump, PrintsTheTimeAndAllChannelsOfBothExtensions) {
    for (const QString& name : {QStringLiteral("a.sp1"), QStringLiteral("B.SP2")}) {
        // Lines after the 513th are ignored.
        const Outcome o = dump(name, spectrumFile() + "trailing words\r\n");
        ASSERT_EQ(o.code, 0) << o.err;
        EXPECT_TRUE(o.err.empty());
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(o.out)).object();
        // QJsonObject lists its keys sorted, so this checks only that exactly these two keys
        // exist; their order in the printed text is checked below.
        EXPECT_EQ(json.keys(), (QStringList{"Channels", "SpectrumTime"}));
        EXPECT_EQ(json.value("SpectrumTime").toInt(), 300);
        const QJsonArray channels = json.value("Channels").toArray();
        ASSERT_EQ(channels.size(), 512);
        EXPECT_EQ(channels[0].toInt(), -99);
        EXPECT_EQ(channels[511].toInt(), 412);
        EXPECT_LT(o.out.find("SpectrumTime"), o.out.find("Channels"));  // in file order
    }
}

TEST_F(SpectrumDump, AFileThatIsNotWholeGivesOneLineAndExitCode2) {
    QByteArray shortFile = spectrumFile();
    shortFile.truncate(shortFile.size() - 7);  // without its last line
    QList<QByteArray> lines = spectrumFile().split('\n');
    QList<QByteArray> letters = lines;
    letters[9] = " 9a \r";
    QList<QByteArray> huge = lines;
    huge[0] = " 40000 \r";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"short", shortFile, "line 513"},
        {"not a number", letters.join('\n'), "line 10"},
        {"out of range", huge.join('\n'), "line 1"},
        {"empty", QByteArray(), "line 1"},
    };
    for (const Case& c : cases) {
        const Outcome o = dump(QStringLiteral("x.sp1"), c.bytes);
        EXPECT_EQ(o.code, 2) << c.name;
        EXPECT_TRUE(o.out.empty()) << c.name;
        // Each bad file gives exactly one stderr line, naming the line where reading stopped.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.name;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.name << ": " << o.err;
    }
}

}  // namespace
}  // namespace rad
