// Which device a port number opens (the override file) and the settings text
// a port is opened with.

#include "device/line_settings.h"
#include "device/port_paths.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(PortPaths, TheOverrideFileMapsNumbersToDevices) {
    // Number 17 and the word "five" fail the 1..16 range check, "6 =" has no device, and a bare
    // path lacks "="; each such line is reported by its line number and ignored. Comments,
    // trailing comments, blank lines, CRLF and spaces around "=" are accepted.
    const PortOverrides o = parsePortOverrides(
        QStringLiteral("# analyser on the USB adapter\n"
                       "3 = /dev/ttyUSB0\r\n"
                       "  4=/dev/serial/by-id/usb-FTDI-if00-port0   # the spare\n"
                       "\n"
                       "17 = /dev/ttyS16\n"
                       "five = /dev/ttyS4\n"
                       "6 =\n"
                       "/dev/ttyACM0\n"
                       "3 = /dev/ttyUSB1\n"));
    // Only ports 3 and 4 survive, and the repeated 3 is stored once.
    EXPECT_EQ(o.paths.size(), 2u);
    // The later line for a number wins.
    EXPECT_EQ(o.paths.at(3), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(o.paths.at(4), QStringLiteral("/dev/serial/by-id/usb-FTDI-if00-port0"));
    const QStringList problems = {
        QStringLiteral("line 5: the port number must be 1..16"),
        QStringLiteral("line 6: the port number must be 1..16"),
        QStringLiteral("line 7: no device after \"=\""),
        QStringLiteral("line 8: expected \"number = device\""),
    };
    EXPECT_EQ(o.problems, problems);
}

TEST(PortPaths, APortOpensItsOverrideOrTheDefault) {
    test::TestContext t;
    // Without ports.cfg a port opens its default; the file overrides only the ports it names.
    EXPECT_EQ(devicePathForPort(t.ctx.programFolder, 1), defaultDevicePath(1));
    test::writeFile(t.path(QStringLiteral("ports.cfg")), "2 = /tmp/ttyMCA\n");
    EXPECT_EQ(devicePathForPort(t.ctx.programFolder, 2), QStringLiteral("/tmp/ttyMCA"));
    EXPECT_EQ(devicePathForPort(t.ctx.programFolder, 3), defaultDevicePath(3));
#ifndef Q_OS_WIN
    // Outside Windows, port n opens /dev/ttyS numbered n-1, so port 16 gives ttyS15.
    EXPECT_EQ(defaultDevicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(defaultDevicePath(16), QStringLiteral("/dev/ttyS15"));
#endif
}

TEST(LineSettings, SettingsTextsInBothForms) {
    // A non-default base shows which keys each text overrides. stopTenths is the stop bits times
    // ten, so 20 means 2 and "stop=1.5" gives 15.
    const LineSettings base{.baud = 1200, .parity = 'E', .dataBits = 7, .stopTenths = 20};
    const LineSettings standard{};  // 9600 8N1
    const struct {
        const char* text;
        std::optional<LineSettings> expected;
    } cases[] = {
        {"baud=9600 parity=N data=8 stop=1", standard},
        {"9600,n,8,1", standard},
        {"BAUD=9600  PARITY=n DATA=8 STOP=1", standard},
        // Keys not named keep their value.
        {"baud=9600", LineSettings{9600, 'E', 7, 20}},
        {"19200,O", LineSettings{19200, 'O', 7, 20}},
        {"baud=9600 stop=1.5", LineSettings{9600, 'E', 7, 15}},
        {"", std::nullopt},
        {"baud=fast", std::nullopt},
        {"baud=9600 parity=X", std::nullopt},
        {"data=9", std::nullopt},
        {"stop=3", std::nullopt},
        {"speed=9600", std::nullopt},
        {"9600,n,8,1,x", std::nullopt},
    };
    // Both the key=value form, with keys in any case and any spacing, and the comma form are
    // accepted. An empty text, an unknown key, a bad value or an extra comma field gives nullopt
    // instead of a partial result.
    for (const auto& c : cases) {
        // Streaming the text names the failing case.
        EXPECT_EQ(applySettingsText(QString::fromLatin1(c.text), base), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace rad
