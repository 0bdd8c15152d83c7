/*
 * Implements the SerialPort operations on QSerialPort, keeping one PortRecord per number 1..16
 * with its device object, open flag and resolved path. Each operation first goes through record,
 * which checks the range and creates the device on first use, or through openRecord, which also
 * requires the port to be open. Each failure is written into the layer's error record with an
 * errno-style code, a message and the step's name. Reads and writes poll through the Operator and
 * the Clock rather than blocking, so pending events keep running and the wait interrupt can end a
 * wait early.
 */
#include "device/system_serial_port.h"

#include "device/line_settings.h"

#include <QSerialPort>

#include <algorithm>
#include <cerrno>

namespace rad {

namespace {

// The run-time error of a port number outside the port table.
constexpr std::int32_t kSubscriptOutOfRange = 9;

// The errno that stands for a device error the port reports without one.
int systemCode(QSerialPort::SerialPortError error) {
    // Qt's error kind carries no errno, so each kind maps to the nearest one, and unlisted kinds
    // become EIO.
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return ENOENT;
        case QSerialPort::PermissionError:
            return EACCES;
        case QSerialPort::NotOpenError:
            return EBADF;
        case QSerialPort::TimeoutError:
            return ETIMEDOUT;
        case QSerialPort::UnsupportedOperationError:
            return EINVAL;
        case QSerialPort::NoError:
            return 0;
        default:
            return EIO;
    }
}

// qt_error_string gives the system's text for an errno; whitespace at either end is trimmed.
QString systemMessage(int code) { return qt_error_string(code).trimmed(); }

// Any letter other than E, O, M or S, including N, means no parity.
QSerialPort::Parity parityOf(char p) {
    switch (p) {
        case 'E':
            return QSerialPort::EvenParity;
        case 'O':
            return QSerialPort::OddParity;
        case 'M':
            return QSerialPort::MarkParity;
        case 'S':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

// Stop bits come in tenths: 15 means 1.5, 20 means 2, and any other value means one.
QSerialPort::StopBits stopBitsOf(int tenths) {
    if (tenths == 15) return QSerialPort::OneAndHalfStop;
    if (tenths == 20) return QSerialPort::TwoStop;
    return QSerialPort::OneStop;
}

// The modem-status bits the program's masks use: CTS, DSR, ring, carrier detect.
std::int16_t modemStatus(QSerialPort::PinoutSignals s) {
    // With CTS and carrier detect present the bits are 0x90, so a mask of 0x80 reads as set.
    std::int16_t bits = 0;
    if (s & QSerialPort::ClearToSendSignal) bits |= 0x10;
    if (s & QSerialPort::DataSetReadySignal) bits |= 0x20;
    if (s & QSerialPort::RingIndicatorSignal) bits |= 0x40;
    if (s & QSerialPort::DataCarrierDetectSignal) bits |= 0x80;
    return bits;
}

}  // namespace

SystemSerialPort::SystemSerialPort(Operator& op, const Clock& clock, PathResolver resolver)
    : op_(op), clock_(clock), resolver_(std::move(resolver)) {}

// The override file is read at each open through the resolver, so an edit applies from the next
// open.
SystemSerialPort::SystemSerialPort(Operator& op, const Clock& clock, const QString& programFolder)
    : SystemSerialPort(
          op, clock, [programFolder](int port) { return devicePathForPort(programFolder, port); }) {
}

SystemSerialPort::~SystemSerialPort() = default;

void SystemSerialPort::recordSystemError(int code, const QString& operation) {
    recordError(code, operation, systemMessage(code));
}

void SystemSerialPort::recordDeviceError(const QSerialPort& device, int code,
                                         const QString& operation) {
    // A code of 0 means the caller has no errno, so one is derived from the device's error kind.
    if (code == 0) code = systemCode(device.error());
    // Qt's own text is used while the device holds an error; otherwise the system's text for the
    // code.
    const QString message = device.error() != QSerialPort::NoError ? device.errorString().trimmed()
                                                                   : systemMessage(code);
    recordError(code, operation, message);
}

void SystemSerialPort::recordTransferError(QSerialPort& device, const QString& operation) {
    // The error kind is read before recordDeviceError and clearError, then appended in hex after
    // the message.
    const int flags = int(device.error());
    recordDeviceError(device, 0, operation);
    const CommErrorRecord& e = errorRecord();
    recordError(
        e.code, e.operation,
        e.message + QStringLiteral("  COMM Error Flags = ") + QString::number(flags, 16).toUpper());
    // Clearing stops the old error from failing the next read, which tests the device's error
    // first.
    device.clearError();
}

SystemSerialPort::PortRecord* SystemSerialPort::record(std::int16_t port,
                                                       const QString& operation) {
    // Numbers outside 1..16 fail with code 9 before any device is created.
    if (port < kFirstPort || port > kLastPort) {
        recordError(kSubscriptOutOfRange, operation, QStringLiteral("Subscript out of range"));
        return nullptr;
    }
    // ports_ is indexed by the number itself, and every access is range-checked first, so slot 0
    // is never used.
    PortRecord& r = ports_[std::size_t(port)];
    // The QSerialPort is created on first use and kept across closes and reopens.
    if (!r.device) r.device = std::make_unique<QSerialPort>();
    return &r;
}

SystemSerialPort::PortRecord* SystemSerialPort::openRecord(std::int16_t port,
                                                           const QString& operation,
                                                           const QString& step) {
    PortRecord* r = record(port, operation);
    if (!r) return nullptr;
    // openFlag is -1 while the port is open and 0 while it is closed, so a write, read or setting
    // on a closed port fails with EBADF.
    if (r->openFlag == 0) {
        // What the system says of a call on a handle that is not open.
        recordSystemError(EBADF, step);
        return nullptr;
    }
    return r;
}

std::int32_t SystemSerialPort::applySettings(PortRecord& r, const QString& settings,
                                             const QString& operation) {
    QSerialPort& d = *r.device;
    LineSettings current;
    current.baud = int(d.baudRate());
    current.dataBits = int(d.dataBits());
    const std::optional<LineSettings> wanted = applySettingsText(settings, current);
    // A settings text that cannot be read fails with EINVAL before any setter touches the device.
    if (!wanted) {
        recordSystemError(EINVAL, operation + QStringLiteral(" (BuildCommDCB)"));
        return EINVAL;
    }
    // errno is zeroed so recordDeviceError gets only an errno set by these setters; if it is still
    // 0, the device's error kind supplies the code.
    errno = 0;
    // The setters run in order and stop at the first refusal; flow control, set last, is turned
    // off.
    const bool ok =
        d.setBaudRate(wanted->baud) && d.setDataBits(QSerialPort::DataBits(wanted->dataBits)) &&
        d.setParity(parityOf(wanted->parity)) && d.setStopBits(stopBitsOf(wanted->stopTenths)) &&
        d.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        recordDeviceError(d, errno, operation + QStringLiteral(" (SetCommState)"));
        d.clearError();
        return errorRecord().code;
    }
    return 0;
}

std::int32_t SystemSerialPort::CommOpen(std::int16_t port, const QString& deviceName,
                                        const QString& settings) {
    // The resolver alone picks the device: port 3 without an override opens /dev/ttyS2, or COM3 on
    // Windows.
    Q_UNUSED(deviceName);  // the resolver names the device of each number
    PortRecord* r = record(port, QStringLiteral("CommOpen"));
    if (!r) return kSubscriptOutOfRange;
    if (r->openFlag != 0) {
        // A second open is refused with -1 and leaves the first one intact.
        recordError(-1, QStringLiteral("CommOpen"), QStringLiteral("Port in use."));
        return -1;
    }
    QSerialPort& d = *r->device;
    r->path = resolver_(port);
    d.setPortName(r->path);
    errno = 0;
    // Each open clears the permission note, so the note only ever reflects the latest open.
    setPermissionDenied(std::nullopt);
    if (!d.open(QIODevice::ReadWrite)) {
        // A device locked by another process is a PermissionError too, but not EACCES.
        const bool refused = errno == EACCES || errno == EPERM;
        recordDeviceError(d, errno, QStringLiteral("CommOpen (CreateFile)"));
        d.clearError();
        // Only EACCES or EPERM add the advice; a device owned by group dialout gets advice naming
        // dialout.
        if (refused) {
            setPermissionDenied(portPermission(r->path));
            // The record is copied before recordError overwrites it, because errorRecord returns a
            // reference to it.
            const CommErrorRecord e = errorRecord();
            recordError(e.code, e.operation,
                        e.message + QStringLiteral(". ") + portPermissionAdvice(*permissionDenied()));
        }
        return errorRecord().code;
    }
    // The port is marked open before the purge and the settings, so a failure in either leaves it
    // open until a later CommClose.
    r->openFlag = -1;

    // The reply of an earlier attempt must not be taken for this one's.
    if (!d.clear(QSerialPort::AllDirections)) {
        recordDeviceError(d, 0, QStringLiteral("CommOpen (PurgeComm)"));
        d.clearError();
        return errorRecord().code;
    }
    return applySettings(*r, settings, QStringLiteral("CommOpen"));
}

std::int32_t SystemSerialPort::CommClose(std::int16_t port) {
    PortRecord* r = record(port, QStringLiteral("CommClose"));
    if (!r) return kSubscriptOutOfRange;
    // Closing a closed port is not an error, so callers can close before each open without
    // checking.
    if (r->openFlag == 0) return 0;
    r->device->close();
    r->device->clearError();
    r->openFlag = 0;
    r->path.clear();
    return 0;
}

std::int32_t SystemSerialPort::CommWrite(std::int16_t port, const QByteArray& data) {
    const QString step = QStringLiteral("CommWrite (WriteFile)");
    PortRecord* r = openRecord(port, QStringLiteral("CommWrite"), step);
    if (!r) {
        // For a number in range the failure is a closed port; its EBADF record gets the write step
        // and "Error Flags = 0". An out-of-range number keeps its subscript error.
        if (port >= kFirstPort && port <= kLastPort) {
            recordError(errorRecord().code, step,
                        errorRecord().message + QStringLiteral("  COMM Error Flags = 0"));
        }
        return -1;
    }
    QSerialPort& d = *r->device;
    // A write that Qt buffers only in part counts as a failure.
    if (d.write(data) != data.size()) {
        recordTransferError(d, step);
        return -1;
    }
    // Hands the bytes to the system now rather than when the event loop next runs.
    d.flush();
    op_.processPending();

    // A full system queue drains at the line's pace; waits as the write time-out allows.
    const std::int64_t start = clock_.monotonicMs();
    // The wait ends when the queue is empty, on a device error, on the operator's stop, or after
    // kReadLimitMs.
    while (d.bytesToWrite() > 0 && d.error() == QSerialPort::NoError && !waitInterrupted() &&
           clock_.monotonicMs() - start < kReadLimitMs) {
        op_.waitUntil(std::min(start + kReadLimitMs, clock_.monotonicMs() + kQuietMs));
        d.flush();
    }
    const qint64 pending = d.bytesToWrite();
    if (pending > 0 || d.error() != QSerialPort::NoError) {
        recordTransferError(d, QStringLiteral("CommWrite (GetOverlappedResult)"));
        // A partial write returns the bytes that left: 1027 queued with 27 still pending returns
        // 1000, which the caller compares with the frame size.
        return std::int32_t(data.size() - pending);
    }
    for (int i = 0; i < 10; ++i) op_.processPending();
    return std::int32_t(data.size());
}

// Waits until wanted bytes are buffered, kQuietMs pass after the last new byte, kReadLimitMs pass
// since the start, an error occurs or the wait is interrupted. Each arrival restarts the quiet
// window but not the overall limit.
void SystemSerialPort::collect(QSerialPort& d, qint64 wanted) {
    const std::int64_t start = clock_.monotonicMs();
    std::int64_t lastArrival = start;
    qint64 seen = d.bytesAvailable();
    while (seen < wanted && d.error() == QSerialPort::NoError && !waitInterrupted()) {
        const std::int64_t now = clock_.monotonicMs();
        const std::int64_t until = std::min(start + kReadLimitMs, lastArrival + kQuietMs);
        if (now >= until) break;
        op_.waitUntil(until);
        if (d.bytesAvailable() != seen) {
            seen = d.bytesAvailable();
            lastArrival = clock_.monotonicMs();
        }
    }
}

std::int32_t SystemSerialPort::CommRead(std::int16_t port, QByteArray& data, std::int32_t maximum) {
    data.clear();
    // Pending events run first so that bytes already received are in Qt's buffer before
    // bytesAvailable is asked.
    op_.processPending();
    PortRecord* r =
        openRecord(port, QStringLiteral("CommRead"), QStringLiteral("CommRead (ClearCommError)"));
    if (!r) return -1;
    QSerialPort& d = *r->device;
    // A device that went away (an unplugged adapter, a hung-up line) fails every read.
    if (d.error() != QSerialPort::NoError) {
        recordTransferError(d, QStringLiteral("CommRead (ReadFile)"));
        return -1;
    }
    const qint64 waiting = d.bytesAvailable();
    // Nothing buffered returns 0 at once; only a reply that has begun is collected.
    if (waiting == 0) return 0;

    // maximum acts as a floor, not a cap: with 5 bytes waiting and maximum 128, up to 128 are
    // collected, and never more than kQueueSize.
    const qint64 wanted = std::min<qint64>(kQueueSize, std::max<qint64>(waiting, maximum));
    collect(d, wanted);
    data = d.read(wanted);
    return std::int32_t(data.size());
}

std::int32_t SystemSerialPort::CommSet(std::int16_t port, const QString& settings) {
    PortRecord* r =
        openRecord(port, QStringLiteral("CommSet"), QStringLiteral("CommSet (GetCommState)"));
    // A closed port returns EBADF, an out-of-range number 9, as openRecord recorded them.
    if (!r) return errorRecord().code;
    return applySettings(*r, settings, QStringLiteral("CommSet"));
}

std::int32_t SystemSerialPort::CommFlush(std::int16_t port) {
    const QString step = QStringLiteral("CommFlush (PurgeComm)");
    PortRecord* r = openRecord(port, QStringLiteral("CommFlush"), step);
    if (!r) return errorRecord().code;
    if (!r->device->clear(QSerialPort::AllDirections)) {
        recordDeviceError(*r->device, 0, step);
        r->device->clearError();
        return errorRecord().code;
    }
    return 0;
}

std::int32_t SystemSerialPort::CommReadCD(std::int16_t port, std::int16_t mask,
                                          std::int16_t& state) {
    const QString step = QStringLiteral("CommReadCD (GetCommModemStatus)");
    PortRecord* r = openRecord(port, QStringLiteral("CommReadCD"), step);
    if (!r) return errorRecord().code;
    QSerialPort& d = *r->device;
    errno = 0;
    const QSerialPort::PinoutSignals pins = d.pinoutSignals();
    if (d.error() != QSerialPort::NoError) {
        recordDeviceError(d, errno, step);
        d.clearError();
        return errorRecord().code;
    }
    // Any masked bit that is set gives -1, the layer's true value.
    state = (modemStatus(pins) & mask) != 0 ? -1 : 0;
    return 0;
}

std::int32_t SystemSerialPort::CommSetLine(std::int16_t port, std::int16_t line,
                                           std::int16_t state) {
    const QString step = QStringLiteral("CommSetLine (EscapeCommFunction)");
    PortRecord* r = openRecord(port, QStringLiteral("CommSetLine"), step);
    if (!r) return errorRecord().code;
    QSerialPort& d = *r->device;
    const bool on = state != 0;
    errno = 0;
    bool ok = false;
    // Only 1 (break), 2 (DTR) and 3 (RTS) are valid; any other number fails with EINVAL.
    switch (line) {
        case 1:
            ok = d.setBreakEnabled(on);
            break;
        case 2:
            ok = d.setDataTerminalReady(on);
            break;
        case 3:
            ok = d.setRequestToSend(on);
            break;
        default:
            // There is no line function 0.
            recordSystemError(EINVAL, step);
            return EINVAL;
    }
    if (!ok) {
        recordDeviceError(d, errno, step);
        d.clearError();
        return errorRecord().code;
    }
    return 0;
}

QString SystemSerialPort::openDevicePath(std::int16_t port) const {
    if (port < kFirstPort || port > kLastPort) return {};
    const PortRecord& r = ports_[std::size_t(port)];
    // Only an open port reports its path; a closed one gives an empty string.
    return r.openFlag != 0 ? r.path : QString();
}

}  // namespace rad
