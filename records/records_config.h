#pragma once

// Where the records of a program folder are kept, as `zaznamy.cfg` in the
// folder says (`key = value` lines, `#` starts a comment):
//
//   store   = sqlite | postgresql   (sqlite when the file is absent)
//   host    = server name, or the folder of its Unix socket (starts with /)
//   port    = 1..65535              (5432)
//   dbname  = database
//   user    = role this station logs in as
//   station = short name of this PC: its entries carry it
//   sslmode = disable | allow | prefer | require | verify-ca | verify-full
//   journal = kept                  (the folder's journal has begun; see store_loss.h)
//   sample_id = format of the laboratory sample IDs, from the placeholders
//               {station} (this station's name), {yyyy} (the year of receipt)
//               and {nnnn} (the number within that year, 4 digits, more when
//               needed) and the signs - _ . / between them. Default
//               {yyyy}-{nnnn}, or {station}-{yyyy}-{nnnn} with a server, where
//               a format without {station} is refused: two stations' IDs
//               would collide.
//
// The file never holds a password: libpq finds one in ~/.pgpass, or the
// server trusts the socket's peer or a client certificate.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace rad::records {

struct ServerSettings {
    QString host;
    int port = 5432;
    QString dbname;
    QString user;
    QString station;
    QString sslmode;  // empty: libpq's default
    friend bool operator==(const ServerSettings&, const ServerSettings&) = default;
};

// No server: the folder's own SQLite store.
struct RecordsSettings {
    std::optional<ServerSettings> server;
    QString sampleIdFormat;  // as the file gives it; empty: the default
};

// The sample ID format in force: the file's, else the default for the store.
QString sampleIdFormat(const RecordsSettings& settings);
// Why a sample ID format cannot be used (in English, and in Slovak); none when it can.
struct SampleIdFormatProblem {
    QString text;
    QString slovakText;
};
std::optional<SampleIdFormatProblem> sampleIdFormatProblem(const QString& format, bool server);

// The first line that cannot be used; line 0 when the file as a whole is at fault.
struct RecordsSettingsProblem {
    int line = 0;
    QString text;             // in English
    QString message() const;  // "zaznamy.cfg, line 3: ..."
    QString slovakText;       // the same for the status line
    QString slovakMessage() const;
};

QString recordsSettingsFileName();  // "zaznamy.cfg"

struct RecordsSettingsRead {
    RecordsSettings settings;
    std::optional<RecordsSettingsProblem> problem;
};

RecordsSettingsRead parseRecordsSettings(const QByteArray& bytes);
// The folder's file; absent means the SQLite store. A file that cannot be
// read is a problem like a bad line.
RecordsSettingsRead readRecordsSettings(const QString& folder);

// A station name goes into every entry and names the station's chain.
bool isStationName(const QString& name);

}  // namespace rad::records
