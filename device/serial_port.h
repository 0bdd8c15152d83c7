#pragma once

// `RS_Comm`, the serial-port layer, as a seam: the analyser protocol talks to
// a port through these operations only. The real implementation sits on
// QSerialPort; tests use it over a pseudo-terminal, or a scripted port.
//
// Every operation takes the port number n ("COM" n) and returns a 32-bit
// integer: 0 or a byte count on success; an error code (or -1) on failure,
// which is then also kept in the one CommErrorRecord of the layer.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "device/port_permission.h"

namespace rad {

// The last failure of the layer; a successful operation leaves it as it is.
struct CommErrorRecord {
    std::int32_t code = 0;  // the system's error code; -1 when the port is already open
    QString operation;      // the failing step, e.g. "CommOpen (CreateFile)"
    QString message;        // the system's message for the code
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens "COM" n with a settings text such as "baud=9600 parity=N data=8 stop=1".
    virtual std::int32_t CommOpen(std::int16_t port, const QString& deviceName,
                                  const QString& settings) = 0;
    // 0 also when the port was not open.
    virtual std::int32_t CommClose(std::int16_t port) = 0;
    // The number of bytes written; -1 when the system refused the write.
    virtual std::int32_t CommWrite(std::int16_t port, const QByteArray& data) = 0;
    // The number of bytes read into `data` (0 when none were waiting); -1 on error.
    // Returns what has arrived within at most 1 s.
    virtual std::int32_t CommRead(std::int16_t port, QByteArray& data, std::int32_t maximum) = 0;
    virtual std::int32_t CommSet(std::int16_t port, const QString& settings) = 0;
    // Discards both queues.
    virtual std::int32_t CommFlush(std::int16_t port) = 0;
    // state = -1 when any modem-status bit of `mask` is set, else 0.
    virtual std::int32_t CommReadCD(std::int16_t port, std::int16_t mask, std::int16_t& state) = 0;
    // line 1 break, 2 DTR, 3 RTS; a non-zero state sets it, 0 clears it.
    virtual std::int32_t CommSetLine(std::int16_t port, std::int16_t line, std::int16_t state) = 0;

    // The code of the error record; `text` = "Error (" + code + "): " + operation + " - " +
    // message.
    std::int32_t CommLastError(QString& text) const {
        // The line error's own wording, English in both languages.
        const QString lead = QStringLiteral("Error (");  // not translated
        text = lead + QString::number(error_.code) + QStringLiteral("): ") + error_.operation +
               QStringLiteral(" - ") + error_.message;
        return error_.code;
    }
    const CommErrorRecord& errorRecord() const { return error_; }

    // Set when the last open was refused for want of permission to use the
    // device; cleared by the next open.
    const std::optional<PortPermission>& permissionDenied() const { return permissionDenied_; }

    // A read that waits for more bytes of a reply stops waiting as soon as this
    // says so (the operator's stop request) and returns what has arrived.
    void setWaitInterrupt(std::function<bool()> interrupted) {
        interrupted_ = std::move(interrupted);
    }

protected:
    void recordError(std::int32_t code, const QString& operation, const QString& message) {
        error_ = {code, operation, message};
    }
    bool waitInterrupted() const { return interrupted_ && interrupted_(); }
    void setPermissionDenied(std::optional<PortPermission> denied) {
        permissionDenied_ = std::move(denied);
    }

private:
    std::optional<PortPermission> permissionDenied_;
    CommErrorRecord error_;
    std::function<bool()> interrupted_;
};

}  // namespace rad
