/*
 * Turns a relative path into one under the source tree, whose root the build must define as
 * RAD_SOURCE_DIR.
 */
#include "source_tree.h"

#include <QDir>

#ifndef RAD_SOURCE_DIR
#error "RAD_SOURCE_DIR names the source tree"
#endif

namespace rad::test {

QString sourceFile(const QString& relative) {
    return QDir(QStringLiteral(RAD_SOURCE_DIR)).filePath(relative);
}

}  // namespace rad::test
