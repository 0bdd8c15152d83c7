#pragma once

// What poppler's pdfsig, a program no one here wrote, says of a PDF's
// signatures. It runs with a home of its own in a temporary folder, so it
// neither reads nor writes the certificate database of the user who runs
// the tests; a self-signed signer is then "unknown", which does not touch
// the validity of the signature itself.

#include <QString>

namespace rad::test {

bool pdfsigInstalled();

// pdfsig's standard output and error for the file at `path`; empty when it
// cannot be run.
QString pdfsigReport(const QString& path);

// Whether the report says of every signature "Signature is Valid.".
bool pdfsigSaysValid(const QString& report);

}  // namespace rad::test
