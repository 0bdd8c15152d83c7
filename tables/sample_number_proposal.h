#pragma once

// The next sample number offered for an empty sample-number cell.

#include <QChar>
#include <QString>

namespace rad {

// The number after `previous`: a text that is as a whole a number (the
// regional decimal separator allowed, blanks around it ignored) gives that
// number plus 1 ("15" -> "16", leading zeros are lost); otherwise a text
// ending in digits gets that trailing number counted up in the same width
// or wider ("B-7" -> "B-8", "A09" -> "A10", "A9" -> "A10"); any other text
// stays as it is.
QString nextSampleNumber(const QString& previous, QChar decimalSeparator);

}  // namespace rad
