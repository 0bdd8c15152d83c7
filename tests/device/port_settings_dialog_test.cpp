// The port settings dialog: its lists, the device label, and "&Ok".

#include "core/window_title_ui.h"
#include "device/analyser.h"
#include "device/port_dialog.h"
#include "device/port_settings.h"
#include "device/scripted_port.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::writeFile;

class PortSettingsTest : public test::ScriptedAnalyserTest {};

TEST_F(PortSettingsTest, ListsShowThePortAndTheFixedLineSettings) {
    t.ctx.state.ComPort = 3;
    const PortDialogLists l = LoadPropertySettings(t.ctx);
    // Entry 0 is "Com OFF", followed by the numbered ports up to Com16, so an entry's index is its
    // port number, as portIndex 3 for ComPort 3 shows.
    ASSERT_EQ(l.ports.size(), 17);
    EXPECT_EQ(l.ports.front(), "Com OFF");
    EXPECT_EQ(l.ports.at(16), "Com16");
    EXPECT_EQ(l.portIndex, 3);
    // Speed, data bits, parity and stop bits are fixed lists whose selected entries give 9600, 8,
    // None and 1.
    EXPECT_EQ(l.speeds.size(), 16);
    EXPECT_EQ(l.speeds.at(l.speedIndex), "9600");
    EXPECT_EQ(l.speeds.back(), "256000");
    EXPECT_EQ(l.dataBits.at(l.dataBitsIndex), "8");
    EXPECT_EQ(l.parities, (QStringList{"Even", "Odd", "None", "Mark", "Space"}));
    EXPECT_EQ(l.parities.at(l.parityIndex), "None");
    EXPECT_EQ(l.stopBits, (QStringList{"1", "1.5", "2"}));
    EXPECT_EQ(l.stopBits.at(l.stopBitsIndex), "1");
}

TEST_F(PortSettingsTest, DeviceLabelFollowsTheOverrideFile) {
    // The comment line is skipped. Port 0 has no device, port 3 takes its override, and port 1,
    // not listed, falls back to /dev/ttyS0.
    writeFile(t.path("ports.cfg"), "# lab bench\n3 = /dev/ttyUSB0\n");
    EXPECT_EQ(portDeviceLabel(t.ctx, 0), "");
    EXPECT_EQ(portDeviceLabel(t.ctx, 3), "/dev/ttyUSB0");
    EXPECT_EQ(portDeviceLabel(t.ctx, 1), "/dev/ttyS0");
}

TEST_F(PortSettingsTest, OkStoresThePortAndChecksTheLink) {
    t.ctx.state.ComPort = 2;
    // Index 0 stores port 0 and checks the link as a simulation, so no box appears and nothing is
    // sent.
    acceptPortSettings(t.ctx, mca, 0);  // "Com OFF": simulation at once, nothing sent
    EXPECT_EQ(t.ctx.state.ComPort, 0);
    const QByteArray cfg = readFile(t.path("zelvan.cfg"));
    // The configuration file is written at 150 bytes, with its first two bytes zero after port 0
    // is chosen.
    ASSERT_EQ(cfg.size(), 150);
    EXPECT_EQ(cfg.mid(0, 2), test::bytes({0, 0}));
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_TRUE(port.scriptDone());
}

TEST_F(PortSettingsTest, DialogShowsTheDeviceOfTheSelectedEntry) {
    writeFile(t.path("ports.cfg"), "5 = /dev/ttyACM1\n");
    t.ctx.state.ComPort = 5;
    PortDialog dialog(t.ctx, mca);
    EXPECT_EQ(dialog.windowTitle(), "Nastavenie komunikácie");
    EXPECT_EQ(dialog.portList()->currentText(), "Com5");
    EXPECT_EQ(dialog.deviceLabel()->text(), "/dev/ttyACM1");
    // The label follows the selected index: index 2 shows /dev/ttyS1, the default for port 2, and
    // index 0 clears it.
    dialog.portList()->setCurrentIndex(2);
    EXPECT_EQ(dialog.deviceLabel()->text(), "/dev/ttyS1");
    dialog.portList()->setCurrentIndex(0);
    EXPECT_EQ(dialog.deviceLabel()->text(), "");
    // acceptChoice stores the selected entry, index 0 here, and writes the same 150-byte file as
    // acceptPortSettings.
    dialog.acceptChoice();
    EXPECT_EQ(t.ctx.state.ComPort, 0);
    EXPECT_EQ(readFile(t.path("zelvan.cfg")).size(), 150);
}

// Laid out for its lists alone, the dialog was narrower than its title,
// which the window manager elided ("Nastav…ikácie").
TEST_F(PortSettingsTest, DialogIsWideEnoughForItsWholeTitle) {
    PortDialog d(t.ctx, mca);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nastavenie komunikácie"));
    QFont bold = d.font();
    bold.setBold(true);
    // The title, measured in bold, must fit with 60 pixels to spare, and the dialog must be at
    // least as wide as that title bar.
    EXPECT_GE(titleBarWidthFor(d), QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 60);
    EXPECT_GE(d.width(), titleBarWidthFor(d));
}

}  // namespace
}  // namespace rad
