// radtool link and read against the emulated analyser on a pseudo-terminal,
// run in-process as a script would run the program.

#include "device/pty_rig.h"
#include "radtool/cli.h"
#include "support/test_context.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

// Runs the radtool command line in-process through runRadtool. Each run's standard output is kept
// as a JSON object and its error stream as text. The link and read commands are checked against an
// emulated analyser on a pseudo-terminal. Each RadtoolLink test builds a fresh PtyRig from
// test::quickAnalyser and passes the rig's temporary directory as --home, so the ports.cfg lookup
// reads only from that directory. The link tests check the confirmed and unconfirmed JSON fields.
// The read test recomputes the window sums from the emulator's memory. The options test expects
// exit code 2 and a "radtool: " prefix for arguments the commands reject.
struct Outcome {
    int code;
    QJsonObject json;
    QString err;
};

// If the captured output is not a JSON object, QJsonDocument::fromJson gives a null document and
// .object() is empty. ReadWithoutAnAnalyserSaysWhy relies on this when it checks json.isEmpty().
Outcome radtool(const QStringList& arguments) {
    std::ostringstream out, err;
    const int code = runRadtool(arguments, out, err);
    return {code, QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(),
            QString::fromStdString(err.str())};
}

class RadtoolLink : public ::testing::Test {
protected:
    // rig is declared before device and home, so it is built first and both can read its emulator
    // path and directory. Moving rig below them would make their initialisers read an
    // unconstructed rig.
    RadtoolLink()
        : rig(test::quickAnalyser()), device(QString::fromStdString(rig.emulator.devicePath())) {}

    test::PtyRig rig;
    const QString device;
    const QString home = rig.dir.path();
};

TEST_F(RadtoolLink, ConfirmsAnAnsweringAnalyser) {
    const Outcome r =
        radtool({QStringLiteral("--home"), home, QStringLiteral("link"), QStringLiteral("--device"),
                 device, QStringLiteral("--port"), QStringLiteral("4")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.json[u"Link"].toString(), QStringLiteral("confirmed"));
    EXPECT_EQ(r.json[u"ComPort"].toInt(), 4);
    EXPECT_EQ(r.json[u"Device"].toString(), device);
    EXPECT_EQ(r.json[u"Status"].toString(), QStringLiteral("Prišla odpoveď..."));
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(rig.letters(), "H");
}

// The file maps port 3 to the emulator's path, under a "#" comment line. No --device is passed, so
// the Device in the output can only have come from this file.
TEST_F(RadtoolLink, FindsThePortInTheOverrideFile) {
    test::writeFile(QDir(home).filePath(QStringLiteral("ports.cfg")),
                    ("# the emulator\n3 = " + device + "\n").toUtf8());
    const Outcome r = radtool({QStringLiteral("--home"), home, QStringLiteral("link"),
                               QStringLiteral("--port"), QStringLiteral("3")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.json[u"Device"].toString(), device);
}

// Without --port the command falls back to COM1, so ComPort is expected to be 1 here.
TEST_F(RadtoolLink, GivesUpOnADeviceThatIsNotThere) {
    const Outcome r =
        radtool({QStringLiteral("--home"), home, QStringLiteral("--yes"), QStringLiteral("link"),
                 QStringLiteral("--device"), QStringLiteral("/nonexistent/ttyMCA")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.json[u"Link"].toString(), QStringLiteral("not confirmed"));
    EXPECT_EQ(r.json[u"ComPort"].toInt(), 1);
    EXPECT_EQ(r.json[u"Status"].toString(), QStringLiteral("Nepřišla odpověď..."));
    // The retry box is answered with its Cancel, even with --yes.
    EXPECT_EQ(r.err, QStringLiteral("Chyba komunikácie\tKomunikácia s MCA nenaviazaná.\n"));
}

// Memory index k holds channel k+1 of the 512. Route 2 starts at index 256.
TEST_F(RadtoolLink, ReadPrintsTheChannelsAndTheWindowSums) {
    const Outcome r = radtool({QStringLiteral("--home"), home, QStringLiteral("read"),
                               QStringLiteral("--device"), device});
    EXPECT_EQ(r.code, 0);
    const QJsonArray channels = r.json[u"Channels"].toArray();
    ASSERT_EQ(channels.size(), 512);
    const emu::Memory memory = rig.emulator.memory();
    qint64 sum1 = 0, sum2 = 0;
    for (int k = 0; k < 512; ++k) {
        ASSERT_EQ(channels[k].toInt(), memory[std::size_t(k)]) << k;
        // Without a settings file the windows are 1..255.
        if (k < 255) sum1 += memory[std::size_t(k)];
        // Window 1..255 on route 2 is route channels 1..255, which are memory indices 256..510.
        if (k >= 256 && k < 511) sum2 += memory[std::size_t(k)];
    }
    // A positive route-1 sum keeps the text comparison below from passing on an all-zero spectrum.
    EXPECT_GT(sum1, 0);
    EXPECT_EQ(r.err, QStringLiteral("Window sums\tTRASA 1 channels 1..255: %1; TRASA 2 channels "
                                    "1..255: %2\n")
                         .arg(sum1)
                         .arg(sum2));
}

TEST_F(RadtoolLink, ReadWithoutAnAnalyserSaysWhy) {
    const Outcome r = radtool({QStringLiteral("--home"), home, QStringLiteral("read"),
                               QStringLiteral("--device"), QStringLiteral("/nonexistent/ttyMCA")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.json.isEmpty());
    // Only the prefix is compared; the text after the error code comes from the system.
    EXPECT_TRUE(r.err.startsWith(
        QStringLiteral("radtool: no data from the analyser (COM1 Open Error: Error (2): ")))
        << r.err.toStdString();
}

// Each case pairs a command with an option or value it does not accept. Examples are a port of 0
// or 17, --device with no value, --port on dump, and a stray word after link. Each must fail with
// exit code 2 before any device is used.
TEST(RadtoolLinkOptions, DeviceAndPortBelongToLinkAndRead) {
    const struct {
        QStringList arguments;
    } cases[] = {
        {{QStringLiteral("link"), QStringLiteral("--port"), QStringLiteral("0")}},
        {{QStringLiteral("link"), QStringLiteral("--port"), QStringLiteral("17")}},
        {{QStringLiteral("read"), QStringLiteral("--device")}},
        {{QStringLiteral("dump"), QStringLiteral("zelvan.cfg"), QStringLiteral("--port"),
          QStringLiteral("1")}},
        {{QStringLiteral("link"), QStringLiteral("extra")}},
    };
    for (const auto& c : cases) {
        const Outcome r = radtool(c.arguments);
        EXPECT_EQ(r.code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("radtool: ")));
    }
}

}  // namespace
}  // namespace rad
