#pragma once

// Which device a port number ("COM" n) stands for. By default port n is the
// n-th built-in serial port (/dev/ttyS(n-1) on Linux, "COMn" on Windows). A
// small text file in the program folder, ports.cfg, maps any number to any
// device, so a USB adapter or the analyser emulator can be chosen by number:
//
//     # COM number = device
//     3 = /dev/ttyUSB0
//     4 = /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K5XYZ-if00-port0
//
// The file is read at every open, so an edit takes effect at the next transaction.

#include <QString>
#include <QStringList>

#include <map>

namespace rad {

struct Context;

inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 16;

// The override file's name inside the program folder.
QString portOverrideFileName();

struct PortOverrides {
    std::map<int, QString> paths;
    // One text per line that was not understood, e.g. "line 3: port 20 is not 1..16".
    QStringList problems;
};

PortOverrides parsePortOverrides(const QString& text);
// The overrides of the program folder; none when the file is missing.
PortOverrides readPortOverrides(const QString& programFolder);

// The device of port n when no override names it.
QString defaultDevicePath(int port);

// The device that port n opens: the override file's entry, else the default.
QString devicePathForPort(const QString& programFolder, int port);
QString devicePathForPort(const Context& ctx, int port);

}  // namespace rad
