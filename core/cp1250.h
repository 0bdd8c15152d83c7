#pragma once

// Code page 1250 (Central European Windows), the 8-bit character set of every
// fixed text and text file the program writes. Texts are UTF-8 in memory.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace rad::cp1250 {

// A character the code page cannot hold is stored as "?".
QByteArray encode(const QString& text);
// A byte the code page leaves undefined becomes U+FFFD.
QString decode(QByteArrayView bytes);
// `text` encoded, cut or padded with blanks on the right to exactly `width` bytes.
QByteArray fixed(const QString& text, qsizetype width);
// `text` cut or padded with blanks to `width` characters (the in-memory form of a fixed text).
QString fit(const QString& text, qsizetype width);

}  // namespace rad::cp1250
