/*
 * Defines the interrupt pipe and the SIGINT handler that InterruptWatch installs, and how the
 * operator writes its status line.
 */
#include "run_console.h"

#include <cerrno>

namespace rad {

std::atomic<int> gInterruptPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onInterrupt(int) {
    // errno is saved and restored so the handler's write cannot change it.
    const int saved = errno;
    const int fd = gInterruptPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

void RunConsoleOperator::writeStatusLine(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    err_.write(bytes.constData(), bytes.size());
    err_ << '\n' << std::flush;
}

}  // namespace rad
