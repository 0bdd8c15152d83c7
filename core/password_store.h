#pragma once

// The two service passwords. They are never held in clear: each is a salted
// PBKDF2-HMAC-SHA256 hash, either the built-in default or the one stored in
// the password file beside the settings file (the settings file's layout has
// no room for them). A missing or damaged line of the password file leaves
// that password at its default; the program says nothing about it, radtool's
// set-password does.

#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace rad {

// The first guards the test panel, the high voltages and the channel
// windows; the second the standards' efficiency.
enum class ServicePassword { First = 1, Second = 2 };

inline constexpr int kServicePasswordLength = 5;
inline constexpr int kPasswordIterations = 10000;

// The password file's own name, in the program folder.
QString passwordFileName();

struct PasswordHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;  // 32 bytes
};

// PBKDF2 (RFC 8018) with HMAC-SHA256, `length` bytes of derived key.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length = 32);

// A new hash of `password` with a fresh random salt of 16 bytes.
PasswordHash hashPassword(const QString& password, int iterations = kPasswordIterations);
// Whether `candidate` is the hashed password; the hashes are compared in constant time.
bool verifyPassword(const PasswordHash& stored, const QString& candidate);

// The built-in hash of a password, used when the file does not hold one.
PasswordHash defaultPasswordHash(ServicePassword which);

// One line of the password file: "<n> pbkdf2-sha256 <iterations> <salt hex> <hash hex>".
QByteArray passwordLine(ServicePassword which, const PasswordHash& hash);

// The password file as read: the hash of each password the file holds
// soundly, and a sentence for every line or fault that was passed over.
struct PasswordFile {
    std::array<std::optional<PasswordHash>, 3> stored;  // [1], [2]
    QStringList problems;

    // The stored hash of `which`, else its default.
    PasswordHash hashFor(ServicePassword which) const;
};

// A missing file is an empty one; an unreadable file is reported as a problem.
PasswordFile readPasswordFile(const QString& path);

// Replaces the hash of `which` in the file (written atomically), keeping the
// other password's sound line. `password` must be 1..5 characters.
Status storePassword(const QString& path, ServicePassword which, const QString& password);

// Whether `entered` (fitted to 5 characters, as the dialogs keep it) is the
// service password `which` of the program folder's password file.
bool isServicePassword(const QString& programFolder, ServicePassword which, const QString& entered);

}  // namespace rad
