#pragma once

// Little-endian field access on an in-memory copy of a binary file.
// Readers return nothing when a field's bytes lie (even partly) beyond the end,
// so every count and offset is checked against the size of the data.
// Writers grow the data with zero bytes when a field lies beyond its end.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace rad::bin {

bool fits(const QByteArray& data, qsizetype offset, qsizetype width);

std::optional<std::int16_t> readI16(const QByteArray& data, qsizetype offset);
std::optional<std::int32_t> readI32(const QByteArray& data, qsizetype offset);
std::optional<float> readF32(const QByteArray& data, qsizetype offset);
// A fixed text of `width` bytes in code page 1250, decoded to UTF-8 with its padding kept.
std::optional<QString> readText(const QByteArray& data, qsizetype offset, qsizetype width);

void writeI16(QByteArray& data, qsizetype offset, std::int16_t value);
void writeI32(QByteArray& data, qsizetype offset, std::int32_t value);
void writeF32(QByteArray& data, qsizetype offset, float value);
// Writes `text` as code page 1250, cut or padded with blanks to `width` bytes.
void writeText(QByteArray& data, qsizetype offset, qsizetype width, const QString& text);

}  // namespace rad::bin
