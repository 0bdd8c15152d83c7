/*
 * Keeps the two service passwords as salted PBKDF2-HMAC-SHA256 hashes. hashPassword and
 * verifyPassword derive a 32-byte key from the password after it is fitted to the dialogs'
 * 5-character form. readPasswordFile turns each sound line of the password file into a hash and
 * lists damaged and repeated lines in its problems. storePassword rereads the file, rewrites the
 * chosen password's line with a new salt and keeps the other password's stored line. A password
 * the file lacks falls back to its built-in hash through PasswordFile::hashFor. isServicePassword
 * rereads the file on every check, so a changed file counts from the next check on.
 */
#include "core/password_store.h"

#include "core/cp1250.h"
#include "core/file_io.h"

#include <QDir>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cctype>

namespace rad {

namespace {

// Every new hash gets 16 random bytes of salt; a salt read from the file may be 1 to 64 bytes.
constexpr int kSaltBytes = 16;
// The length of every derived key; parseLine and verifyPassword take no hash of any other length.
constexpr int kHashBytes = 32;
// A file could otherwise make every comparison take minutes.
constexpr int kMaxIterations = 1000000;
// The second field of every file line; a line with any other scheme name is damaged.
const char kScheme[] = "pbkdf2-sha256";

// The defaults, hashed once with the code below; the passwords themselves
// appear nowhere in the program.
struct DefaultHash {
    const char* salt;
    const char* hash;
};
// Indexed by int(ServicePassword), so entries 1 and 2 are the first and second password and entry
// 0 is never read; defaultPasswordHash decodes the hex and pairs it with kPasswordIterations.
constexpr DefaultHash kDefaults[3] = {
    {"", ""},
    {"5b0c7e2a91d34f6885a1c3e07f2d49b6",
     "133fd68f4195b7f42411979b5ec717bdafc89800482d86d89b5f445b8631ca78"},
    {"c4e81a5f3b7d2096e1f84a3c5d6b7e20",
     "65a01c5d6bca6067d0b412f085364fa958673db49c1f991cbd6c852914f3b3ce"},
};

// Passwords are compared as the dialogs keep them: 5 characters, blank-filled.
QByteArray passwordBytes(const QString& password) {
    // Hashing and checking both fit the text to kServicePasswordLength and take its UTF-8 bytes,
    // so the same typed text always gives the same bytes to hash.
    return cp1250::fit(password, kServicePasswordLength).toUtf8();
}

// Every byte is compared whatever the first difference, so the time taken does not depend on where
// the keys differ; only a length mismatch returns early.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    }
    return difference == 0;
}

// Takes only an even count of hex digits that gives minBytes..maxBytes bytes: "abc" (odd) and "zz"
// fail, and a salt may have 2 to 128 digits. The digit check is needed because QByteArray::fromHex
// skips invalid characters instead of failing.
std::optional<QByteArray> fromHex(const QByteArray& text, qsizetype minBytes, qsizetype maxBytes) {
    if (text.size() % 2 != 0 || text.size() < 2 * minBytes || text.size() > 2 * maxBytes) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return QByteArray::fromHex(text);
}

// A line's password number (1 or 2) and its hash, before readPasswordFile puts it in
// PasswordFile::stored.
struct ParsedLine {
    int which = 0;
    PasswordHash hash;
};

std::optional<ParsedLine> parseLine(const QByteArray& line) {
    // simplified() folds runs of blanks and tabs into single blanks, so any whitespace separates
    // fields; exactly five fields are required.
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() != 5 || f.at(1) != kScheme) return std::nullopt;
    ParsedLine p;
    // Only the literal fields "1" and "2" are accepted; "01" or "3" makes the line damaged.
    if (f.at(0) == "1") {
        p.which = 1;
    } else if (f.at(0) == "2") {
        p.which = 2;
    } else {
        return std::nullopt;
    }
    bool ok = false;
    // toInt fails on anything but digits. The 1..kMaxIterations bound refuses, for example,
    // 2000000, so a file cannot demand an unbounded derivation.
    p.hash.iterations = f.at(2).toInt(&ok);
    if (!ok || p.hash.iterations < 1 || p.hash.iterations > kMaxIterations) return std::nullopt;
    const auto salt = fromHex(f.at(3), 1, 64);
    const auto hash = fromHex(f.at(4), kHashBytes, kHashBytes);
    if (!salt || !hash) return std::nullopt;
    p.hash.salt = *salt;
    p.hash.hash = *hash;
    return p;
}

QString passwordName(int which) {
    return which == 1 ? QStringLiteral("first") : QStringLiteral("second");
}

}  // namespace

QString passwordFileName() { return QStringLiteral("passwords.cfg"); }

// Each 32-byte block starts with HMAC(password, salt followed by the block number as four
// big-endian bytes) and XORs in every further chained HMAC output. Blocks are appended until
// `length` bytes exist, then the surplus is cut: 32 makes one block, while 40 makes two and drops
// 24 bytes of the second.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    // The password is the HMAC key of every step; reset() clears only the data, so the key stays
    // in force.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray u = salt;
        u.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8));
        u.append(char(block));
        mac.reset();
        mac.addData(u);
        u = mac.result();
        QByteArray t = u;
        // The first HMAC already counts as one iteration: 1 gives T = U1, and 10000 chains 9999
        // more.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t.at(k) ^ u.at(k));
        }
        derived += t;
    }
    return derived.left(length);
}

PasswordHash hashPassword(const QString& password, int iterations) {
    PasswordHash h;
    h.iterations = iterations;
    h.salt.resize(kSaltBytes);
    // Fresh system-random salt means that storing the same password twice gives two different
    // lines.
    QRandomGenerator::system()->generate(h.salt.begin(), h.salt.end());
    h.hash = pbkdf2Sha256(passwordBytes(password), h.salt, iterations, kHashBytes);
    return h;
}

bool verifyPassword(const PasswordHash& stored, const QString& candidate) {
    // A hash with no iterations or a hash of the wrong length never matches, whatever the
    // candidate.
    if (stored.iterations < 1 || stored.hash.size() != kHashBytes) return false;
    const QByteArray derived =
        pbkdf2Sha256(passwordBytes(candidate), stored.salt, stored.iterations, kHashBytes);
    return equalInConstantTime(derived, stored.hash);
}

PasswordHash defaultPasswordHash(ServicePassword which) {
    const DefaultHash& d = kDefaults[int(which)];
    return {kPasswordIterations, QByteArray::fromHex(d.salt), QByteArray::fromHex(d.hash)};
}

QByteArray passwordLine(ServicePassword which, const PasswordHash& hash) {
    // The fields follow the order parseLine reads, with lowercase hex and no line end;
    // storePassword appends CR LF.
    return QByteArray::number(int(which)) + ' ' + kScheme + ' ' +
           QByteArray::number(hash.iterations) + ' ' + hash.salt.toHex() + ' ' + hash.hash.toHex();
}

PasswordHash PasswordFile::hashFor(ServicePassword which) const {
    const auto& s = stored[int(which)];
    // A password the file did not hold soundly falls back to its built-in default.
    return s ? *s : defaultPasswordHash(which);
}

PasswordFile readPasswordFile(const QString& path) {
    PasswordFile file;
    // No file means no stored hashes and no problems, so both defaults apply.
    if (!fileio::fileExists(path)) return file;
    const Result<QByteArray> data = fileio::readAll(path);
    if (!data) {
        file.problems << QStringLiteral(
                             "%1 cannot be read (%2); the default passwords are in force")
                             .arg(QDir::toNativeSeparators(path), data.error().message);
        return file;
    }
    // Splitting at LF alone still reads CR LF files, because trimmed() drops each line's trailing
    // CR.
    const QList<QByteArray> lines = data.value().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty()) continue;
        const std::optional<ParsedLine> parsed = parseLine(line);
        if (!parsed) {
            file.problems << QStringLiteral("%1, line %2 is damaged and was passed over")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(i + 1);
            continue;
        }
        // The first sound line of a password wins; a later one is reported and ignored even when
        // its hash differs.
        if (file.stored[parsed->which]) {
            file.problems << QStringLiteral(
                                 "%1, line %2 repeats the %3 password and was passed over")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(i + 1)
                                 .arg(passwordName(parsed->which));
            continue;
        }
        file.stored[parsed->which] = parsed->hash;
    }
    return file;
}

Status storePassword(const QString& path, ServicePassword which, const QString& password) {
    if (password.isEmpty()) return Error{QStringLiteral("the password is empty")};
    if (password.size() > kServicePasswordLength) {
        return Error{
            QStringLiteral("the password is longer than %1 characters; it could never be typed")
                .arg(kServicePasswordLength)};
    }
    // Reading first carries over the other password's sound line; lines the reader passed over are
    // left out of the rewritten file.
    const PasswordFile current = readPasswordFile(path);
    QByteArray text;
    // Lines are written first password, then second, each ending in CR LF; a password that is
    // neither chosen nor stored gets no line.
    for (const ServicePassword w : {ServicePassword::First, ServicePassword::Second}) {
        if (w == which) {
            text += passwordLine(w, hashPassword(password)) + "\r\n";
        } else if (const auto& kept = current.stored[int(w)]) {
            text += passwordLine(w, *kept) + "\r\n";
        }
    }
    return fileio::writeAtomically(path, text);
}

bool isServicePassword(const QString& programFolder, ServicePassword which,
                       const QString& entered) {
    // The file is read anew for every check, so a password stored by radtool counts at the next
    // check without a restart.
    const PasswordFile file =
        readPasswordFile(programFolder + QLatin1Char('/') + passwordFileName());
    return verifyPassword(file.hashFor(which), entered);
}

}  // namespace rad
