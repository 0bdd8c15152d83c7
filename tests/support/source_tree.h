#pragma once

// Files of the source tree the tests read as they are shipped (a README's
// recipe, the server's schema).

#include <QString>

namespace rad::test {

// The path of `relative` in the source tree.
QString sourceFile(const QString& relative);

}  // namespace rad::test
