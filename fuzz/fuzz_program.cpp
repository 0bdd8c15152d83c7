#include "fuzz_program.h"

#include "core/program_state.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace rad::fuzz {

Answer AnsweringOperator::message(const MessageBox& box) {
    switch (box.buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Cancel;
        case Buttons::OkCancel:
        case Buttons::Ok:
            return Answer::Ok;
    }
    return Answer::Ok;
}

namespace {
// Shared memory when the system has it: the targets write a file for every input.
QString temporaryTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    return base + QStringLiteral("/radfuzz-XXXXXX");
}
}  // namespace

FuzzProgram::FuzzProgram(const Variant& variant)
    : dir(temporaryTemplate()), program(variant, dir.path(), op, clock, QLatin1Char(',')) {
    if (!dir.isValid()) std::abort();
    for (const char* sub : {"DATA", "UCI", "POZ"}) QDir(dir.path()).mkpath(QLatin1String(sub));
    // The readers are fuzzed, not the journal of what they read: a synced
    // store commit per input would slow every target down to a crawl. The
    // store has its own target.
    ctx.records = nullptr;
}

void FuzzProgram::resetState() { ctx.state = ProgramState{}; }

QString FuzzProgram::writeInput(const QString& relative, const std::uint8_t* data,
                                std::size_t size) const {
    const QString path = dir.path() + QLatin1Char('/') + relative;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
    return path;
}

FuzzProgram& zelvanProgram() {
    static FuzzProgram program(zelvanVariant());
    return program;
}

FuzzProgram& morvikProgram() {
    static FuzzProgram program(morvikVariant());
    return program;
}

}  // namespace rad::fuzz
