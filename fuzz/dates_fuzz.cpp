// A date and time as a person types it into a date cell, and what the
// calculations then make of it.

#include "core/date_text.h"
#include "fuzz_program.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QDateTime> parsed = rad::dates::parse(text);
    if (!parsed) return 0;
    (void)rad::dates::formatTable(*parsed);
    (void)rad::dates::formatTimeFirst(*parsed);
    (void)rad::dates::formatPlateau(*parsed);
    const QDateTime reference = rad::dates::naive(2024, 3, 1, 8, 0);
    (void)rad::dates::hoursBetween(reference, *parsed);
    (void)rad::dates::daysBetween(*parsed, reference);
    return 0;
}
