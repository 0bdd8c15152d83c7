#pragma once

// The fingerprint the personnel list keeps of a person's signing
// certificate: the SHA-256 of the certificate's DER encoding, lower-case hex.
// Only the certificate is read; a private key beside it in the file is
// never kept, and the passphrase is dropped after the reading.

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace rad::samples {

// The fingerprint of a certificate given in its DER encoding: SHA-256,
// lower-case hex. What the personnel list keeps and a signature is checked by.
QString certificateFingerprint(const QByteArray& der);

// A PEM certificate (the first one in the file), a DER certificate or a
// PKCS#12 file (.p12, .pfx) opened with `passphrase`. The error names the file.
Result<QString> certificateSha256(const QString& path, const QByteArray& passphrase = {});

// The same over the file's bytes; `name` for the messages.
Result<QString> certificateSha256Of(const QByteArray& bytes, const QString& name,
                                    const QByteArray& passphrase = {});

}  // namespace rad::samples
