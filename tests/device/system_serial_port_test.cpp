// The serial layer on a real pseudo-terminal with the emulated analyser at
// the other end: opening, the error record and its texts, reads that return
// what has arrived.

#include "device/pty_rig.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rad {
namespace {

using test::PtyRig;

// Checks the system serial port of a PtyRig, where COM1 is the emulated analyser's
// pseudo-terminal, through return codes and CommLastError texts. A failure records "Error (code):
// step - message". The record survives later successful calls, so each test reads it right after
// the call it concerns. Reads return only what has already arrived, so the tests first move the
// rig's clock forward with rig.op.waitUntil until a reply has had time to come.
const QString kSettings = QStringLiteral("baud=9600 parity=N data=8 stop=1");

// The error code CommLastError returns is dropped; only the text is kept.
QString lastErrorText(const SerialPort& port) {
    QString text;
    port.CommLastError(text);
    return text;
}

// Closing a port that is not open succeeds. A second open of an open port returns -1 with "Port in
// use." After a close, the port reopens normally.
TEST(SystemSerialPort, OpensOnceAndClosesQuietly) {
    PtyRig rig;
    EXPECT_EQ(rig.serial.CommClose(1), 0);  // not open: nothing to do
    ASSERT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), 0);
    EXPECT_EQ(rig.serial.openDevicePath(1), QString::fromStdString(rig.emulator.devicePath()));

    EXPECT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), -1);
    QString text;
    EXPECT_EQ(rig.serial.CommLastError(text), -1);
    EXPECT_EQ(text, QStringLiteral("Error (-1): CommOpen - Port in use."));

    EXPECT_EQ(rig.serial.CommClose(1), 0);
    EXPECT_EQ(rig.serial.openDevicePath(1), QString());
    // A successful operation leaves the record of the last failure.
    EXPECT_EQ(lastErrorText(rig.serial), QStringLiteral("Error (-1): CommOpen - Port in use."));
    EXPECT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), 0);
    EXPECT_EQ(rig.serial.CommClose(1), 0);
}

// Only COM1 leads to the emulator. COM2 fails with ENOENT at the device open. COM17 fails with 9
// and is reported under CommOpen alone, with no system step.
TEST(SystemSerialPort, FailuresNameTheirStepAndTheSystemsMessage) {
    PtyRig rig;
    EXPECT_EQ(rig.serial.CommOpen(2, QStringLiteral("COM2"), kSettings), ENOENT);
    EXPECT_EQ(lastErrorText(rig.serial),
              QStringLiteral("Error (2): CommOpen (CreateFile) - No such file or directory"));

    EXPECT_EQ(rig.serial.CommOpen(17, QStringLiteral("COM17"), kSettings), 9);
    EXPECT_EQ(lastErrorText(rig.serial),
              QStringLiteral("Error (9): CommOpen - Subscript out of range"));

    // The failed read clears "stale", so a caller never sees old bytes after a -1.
    QByteArray data = "stale";
    EXPECT_EQ(rig.serial.CommRead(1, data, 128), -1);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(lastErrorText(rig.serial)
                    .startsWith(QStringLiteral("Error (9): CommRead (ClearCommError) - ")));
    EXPECT_EQ(rig.serial.CommWrite(1, "U"), -1);
    EXPECT_TRUE(lastErrorText(rig.serial).contains(QStringLiteral("CommWrite (WriteFile)")));
    EXPECT_TRUE(lastErrorText(rig.serial).endsWith(QStringLiteral("COMM Error Flags = 0")));
}

// A bad settings text returns EINVAL but leaves the port open, as the following -1 "Port in use"
// shows. CommSet accepts both the key=value form and "9600,n,8,1". CommSetLine fails on the
// pseudo-terminal, and CommReadCD fails once the port is closed.
TEST(SystemSerialPort, ABadSettingsTextFailsAndLeavesThePortOpen) {
    PtyRig rig;
    EXPECT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), QStringLiteral("baud=fast")), EINVAL);
    EXPECT_EQ(lastErrorText(rig.serial),
              QStringLiteral("Error (22): CommOpen (BuildCommDCB) - Invalid argument"));
    EXPECT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), -1);
    EXPECT_EQ(rig.serial.CommSet(1, QStringLiteral("parity=Q")), EINVAL);
    EXPECT_EQ(lastErrorText(rig.serial),
              QStringLiteral("Error (22): CommSet (BuildCommDCB) - Invalid argument"));
    EXPECT_EQ(rig.serial.CommSet(1, QStringLiteral("9600,n,8,1")), 0);
    EXPECT_EQ(rig.serial.CommFlush(1), 0);
    EXPECT_EQ(rig.serial.CommSetLine(1, 0, 1), EINVAL);
    EXPECT_EQ(lastErrorText(rig.serial),
              QStringLiteral("Error (22): CommSetLine (EscapeCommFunction) - Invalid argument"));
    EXPECT_EQ(rig.serial.CommClose(1), 0);
    std::int16_t state = 5;
    EXPECT_NE(rig.serial.CommReadCD(1, 0x80, state), 0);
    EXPECT_EQ(rig.serial.errorRecord().operation,
              QStringLiteral("CommReadCD (GetCommModemStatus)"));
}

TEST(SystemSerialPort, ReadsReturnWhatHasArrived) {
    PtyRig rig;
    ASSERT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), 0);

    // Nothing waiting: at once, empty.
    QByteArray data = "stale";
    // With nothing waiting, the read returns 0 at once, well under 500 ms.
    std::int64_t start = rig.clock.monotonicMs();
    EXPECT_EQ(rig.serial.CommRead(1, data, 128), 0);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_LT(rig.clock.monotonicMs() - start, 500);

    // A two-byte acknowledgement, read with maximum 128.
    EXPECT_EQ(rig.serial.CommWrite(1, QByteArray("UL\x04\xE2", 4)), 4);
    // waitUntil is repeated until the clock has reached the deadline. The "UL" command's data
    // bytes 04 E2 are 1250, which the emulator now holds as voltage 1.
    const std::int64_t acked = rig.clock.monotonicMs() + 200;
    while (rig.clock.monotonicMs() < acked) rig.op.waitUntil(acked);
    start = rig.clock.monotonicMs();
    EXPECT_EQ(rig.serial.CommRead(1, data, 128), 2);
    EXPECT_EQ(data, QByteArrayLiteral("UL"));
    EXPECT_LE(rig.clock.monotonicMs() - start, 1000);
    EXPECT_EQ(rig.emulator.voltage(1), 1250);

    // More than the maximum waiting: all of it in one read, up to the 1024 of the queue.
    EXPECT_EQ(rig.serial.CommWrite(1, QByteArray("UH\0\0", 4)), 4);
    // The stop reply is 1028 bytes. One read hands over at most 1024 whatever its maximum, and the
    // remaining 4 come with the next read.
    const std::int64_t end = rig.clock.monotonicMs() + 600;  // 1028 bytes take about 0.2 s
    while (rig.clock.monotonicMs() < end) rig.op.waitUntil(end);
    EXPECT_EQ(rig.serial.CommRead(1, data, 128), 1024);
    EXPECT_EQ(data.left(2), QByteArrayLiteral("UH"));
    EXPECT_EQ(rig.serial.CommRead(1, data, 128), 4);
    EXPECT_EQ(rig.serial.CommClose(1), 0);
}

// After 50 ms only part of the 1027-byte send reply has arrived. An interrupted read returns that
// part instead of waiting for more. The empty function afterwards clears the interrupt for the
// close.
TEST(SystemSerialPort, AReadStopsWaitingWhenInterrupted) {
    PtyRig rig(test::quickAnalyser());
    ASSERT_EQ(rig.serial.CommOpen(1, QStringLiteral("COM1"), kSettings), 0);
    EXPECT_EQ(rig.serial.CommWrite(1, QByteArray("UR\0\0", 4)), 4);
    const std::int64_t end = rig.clock.monotonicMs() + 50;
    while (rig.clock.monotonicMs() < end) rig.op.waitUntil(end);
    // Interrupted, a read takes what waits and does not collect up to its maximum.
    rig.serial.setWaitInterrupt([] { return true; });
    QByteArray data;
    const std::int32_t n = rig.serial.CommRead(1, data, 1024);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 1027);
    rig.serial.setWaitInterrupt({});
    EXPECT_EQ(rig.serial.CommClose(1), 0);
}

}  // namespace
}  // namespace rad
