#pragma once

// `RS_Comm` on the system's serial ports, through QSerialPort. Port n opens
// the device a resolver names (devicePathForPort: the override file, else the
// default). The line is 9600 baud 8N1 unless the settings text says otherwise.
//
// Reads never block the window: a read that has bytes to collect waits
// through the Operator's waitUntil, which the port's data, a window event or
// the deadline ends, and it returns what has arrived within 1 s, early when
// the line goes quiet or the wait is interrupted. The QSerialPort objects live
// on the thread that uses the layer (the window thread in the programs).

#include "core/clock.h"
#include "core/operator.h"
#include "device/port_paths.h"
#include "device/serial_port.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QSerialPort;

namespace rad {

class SystemSerialPort final : public SerialPort {
public:
    using PathResolver = std::function<QString(int port)>;

    // `resolver` names the device of each port number.
    SystemSerialPort(Operator& op, const Clock& clock, PathResolver resolver);
    // Port n opens what devicePathForPort(programFolder, n) names.
    SystemSerialPort(Operator& op, const Clock& clock, const QString& programFolder);
    ~SystemSerialPort() override;

    std::int32_t CommOpen(std::int16_t port, const QString& deviceName,
                          const QString& settings) override;
    std::int32_t CommClose(std::int16_t port) override;
    std::int32_t CommWrite(std::int16_t port, const QByteArray& data) override;
    std::int32_t CommRead(std::int16_t port, QByteArray& data, std::int32_t maximum) override;
    std::int32_t CommSet(std::int16_t port, const QString& settings) override;
    std::int32_t CommFlush(std::int16_t port) override;
    std::int32_t CommReadCD(std::int16_t port, std::int16_t mask, std::int16_t& state) override;
    std::int32_t CommSetLine(std::int16_t port, std::int16_t line, std::int16_t state) override;

    // The device an open port is on; "" when it is closed.
    QString openDevicePath(std::int16_t port) const;

    // The most a read takes, and how long the line must stay quiet before a
    // read returns what it has.
    static constexpr std::int64_t kReadLimitMs = 1000;
    static constexpr std::int64_t kQuietMs = 30;
    static constexpr std::int32_t kQueueSize = 1024;

private:
    struct PortRecord {
        std::unique_ptr<QSerialPort> device;
        std::int16_t openFlag = 0;  // -1 while open
        QString path;
    };

    // The record of port n; nothing (and the error recorded) outside 1..16.
    PortRecord* record(std::int16_t port, const QString& operation);
    // The record of an open port; nothing (and the error recorded) otherwise.
    PortRecord* openRecord(std::int16_t port, const QString& operation, const QString& step);
    // Applies a settings text to an open port; 0 or the error code.
    std::int32_t applySettings(PortRecord& r, const QString& settings, const QString& operation);
    // Waits for `wanted` bytes, within the read limit, while bytes keep coming.
    void collect(QSerialPort& device, qint64 wanted);

    void recordSystemError(int code, const QString& operation);
    void recordDeviceError(const QSerialPort& device, int code, const QString& operation);
    // A failed read or write: the device's message and its error flags.
    void recordTransferError(QSerialPort& device, const QString& operation);

    Operator& op_;
    const Clock& clock_;
    PathResolver resolver_;
    std::array<PortRecord, kLastPort + 1> ports_;
};

}  // namespace rad
