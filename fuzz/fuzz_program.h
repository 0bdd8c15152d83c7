#pragma once

// What every fuzz target shares: a program on a temporary program folder with
// an operator that answers every question at once and a clock that jumps to
// whatever deadline a wait names, so a target never blocks.

#include "core/clock.h"
#include "core/operator.h"
#include "core/variant.h"
#include "shell/program.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rad::fuzz {

class AnsweringOperator final : public Operator {
public:
    explicit AnsweringOperator(FakeClock& clock) : clock_(clock) {}

    // Yes to every question (so a load goes on to fill the tables), Cancel to
    // every Retry/Cancel (so nothing is tried for ever), Ok otherwise.
    Answer message(const MessageBox& box) override;
    std::optional<QString> input(const InputBox&) override { return std::nullopt; }
    QString chooseFile(const FileDialog&) override { return QString(); }
    void setStatus(int, const QString&) override {}
    void setCaption(const QString&) override {}
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return QString(); }
    void processPending() override {}
    void waitUntil(std::int64_t deadlineMs) override { clock_.advanceTo(deadlineMs); }
    void endProcess(int) override {}

private:
    FakeClock& clock_;
};

// One program of either kind, created on first use and kept for the whole run.
struct FuzzProgram {
    explicit FuzzProgram(const Variant& variant);

    QTemporaryDir dir;
    FakeClock clock;
    AnsweringOperator op{clock};
    Program program;
    Context& ctx = program.ctx;

    // Fresh settings of a new program, so one input cannot leave its traces in the next.
    void resetState();
    // Writes the input as the file `relative` of the program folder; its full path.
    QString writeInput(const QString& relative, const std::uint8_t* data, std::size_t size) const;
};

FuzzProgram& zelvanProgram();
FuzzProgram& morvikProgram();

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace rad::fuzz
