#pragma once

// A serial port whose analyser is a script on the fake clock: each command
// the protocol writes must be the next expected request, and the analyser's
// reply to it arrives, byte by byte at the line's pace, after a delay. Reads
// return what has arrived by the clock's time; the protocol's waits move the
// clock, so a script of retries and time-outs runs in milliseconds.

#include "core/clock.h"
#include "device/serial_port.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace rad::test {

// "55 4C 04 E2"
inline QString hexBytes(const QByteArray& b) {
    QStringList parts;
    for (const char c : b)
        parts.append(QStringLiteral("%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(u' ');
}

class ScriptedPort final : public SerialPort {
public:
    // About 9600 baud.
    static constexpr double kByteMs = 1.04;

    explicit ScriptedPort(FakeClock& clock) : clock_(clock) {}

    // The next write must be `request`; `reply` starts arriving `delayMs` later.
    // An empty reply is a silent analyser.
    void expect(QByteArray request, QByteArray reply, std::int64_t delayMs = 5) {
        script_.push_back({std::move(request), {{std::move(reply), delayMs}}});
    }
    // A reply in two parts, e.g. a start's acknowledgement and, when the
    // measuring time has passed, its block.
    void expect(QByteArray request, QByteArray first, QByteArray second,
                std::int64_t secondDelayMs) {
        script_.push_back(
            {std::move(request), {{std::move(first), 5}, {std::move(second), secondDelayMs}}});
    }
    // The same request and reply `times` times in a row.
    void expectRepeated(int times, const QByteArray& request, const QByteArray& reply) {
        for (int i = 0; i < times; ++i) expect(request, reply);
    }
    bool scriptDone() const { return script_.empty(); }

    // Failures of the system: the next open, the next write, every read.
    bool failOpen = false;
    bool failWrite = false;
    bool failReads = false;
    // Runs before every read: what a window event would do meanwhile.
    std::function<void()> beforeRead;

    // Every command written, in order, and how often the port was opened.
    std::vector<QByteArray> written;
    int opens = 0;
    bool isOpen() const { return open_; }

    std::int32_t CommOpen(std::int16_t, const QString& name, const QString& settings) override {
        EXPECT_EQ(settings, QStringLiteral("baud=9600 parity=N data=8 stop=1"));
        EXPECT_TRUE(name.startsWith(QStringLiteral("COM")));
        if (open_) {
            recordError(-1, QStringLiteral("CommOpen"), QStringLiteral("Port in use."));
            return -1;
        }
        if (failOpen) {
            recordError(2, QStringLiteral("CommOpen (CreateFile)"),
                        QStringLiteral("No such file or directory"));
            return 2;
        }
        ++opens;
        open_ = true;
        inbox_.clear();  // the purge of an open
        return 0;
    }
    std::int32_t CommClose(std::int16_t) override {
        open_ = false;
        return 0;
    }
    std::int32_t CommWrite(std::int16_t, const QByteArray& data) override {
        EXPECT_TRUE(open_) << "write on a closed port";
        if (failWrite) {
            recordError(5, QStringLiteral("CommWrite (WriteFile)"),
                        QStringLiteral("Input/output error  COMM Error Flags = 7"));
            return -1;
        }
        written.push_back(data);
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected command " << hexBytes(data).toStdString();
            return std::int32_t(data.size());
        }
        const Step step = script_.front();
        script_.pop_front();
        EXPECT_EQ(hexBytes(data), hexBytes(step.request));
        for (const auto& [bytes, delayMs] : step.replies) {
            double at = double(clock_.monotonicMs() + delayMs);
            for (const char c : bytes) {
                inbox_.push_back({c, std::int64_t(at)});
                at += kByteMs;
            }
        }
        return std::int32_t(data.size());
    }
    std::int32_t CommRead(std::int16_t, QByteArray& data, std::int32_t maximum) override {
        data.clear();
        if (beforeRead) beforeRead();
        if (!open_ || failReads) {
            recordError(5, QStringLiteral("CommRead (ReadFile)"),
                        QStringLiteral("Input/output error  COMM Error Flags = 8"));
            return -1;
        }
        const std::int64_t now = clock_.monotonicMs();
        while (!inbox_.empty() && inbox_.front().at <= now && data.size() < 1024) {
            data.append(inbox_.front().byte);
            inbox_.pop_front();
        }
        EXPECT_EQ(maximum, 128);
        return std::int32_t(data.size());
    }
    std::int32_t CommSet(std::int16_t, const QString&) override { return 0; }
    std::int32_t CommFlush(std::int16_t) override { return 0; }
    std::int32_t CommReadCD(std::int16_t, std::int16_t, std::int16_t& state) override {
        state = 0;
        return 0;
    }
    std::int32_t CommSetLine(std::int16_t, std::int16_t, std::int16_t) override { return 0; }

private:
    struct Step {
        QByteArray request;
        std::vector<std::pair<QByteArray, std::int64_t>> replies;
    };
    struct Arriving {
        char byte;
        std::int64_t at;
    };

    FakeClock& clock_;
    std::deque<Step> script_;
    std::deque<Arriving> inbox_;
    bool open_ = false;
};

// A spectrum block of 512 counts, high byte first, with `head` before and `tail` after it.
inline QByteArray spectrumReply(const QByteArray& head, const std::vector<int>& counts,
                                const QByteArray& tail) {
    QByteArray r = head;
    for (int k = 0; k < 512; ++k) {
        const int v = k < int(counts.size()) ? counts[std::size_t(k)] : 0;
        r.append(char(v >> 8));
        r.append(char(v & 0xFF));
    }
    return r + tail;
}

}  // namespace rad::test
