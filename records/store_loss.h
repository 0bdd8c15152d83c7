#pragma once

// A folder whose journal has begun says so in zaznamy.cfg with the line
// `journal = kept`, written by the records when the folder's store first
// holds anything (or by a person, for a folder put back from a backup). In
// such a folder a store file that is missing or empty (0 bytes) is not a new
// store but a lost one: it is refused like a damaged one, so that the
// journal never starts again at entry 1 unnoticed.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace rad::records {

// Whether the text of zaznamy.cfg holds `journal = kept`, whatever else it holds.
bool journalKeptMarked(const QByteArray& settingsText);
bool journalKeptMarked(const QString& folder);

// Adds `journal = kept` to the folder's zaznamy.cfg (made when absent),
// keeping every other byte; nothing when it is there already.
Status markJournalKept(const QString& folder);

struct StoreLoss {
    enum class Kind { Missing, Empty };
    Kind kind = Kind::Missing;
    QString store;               // the store's path
    QString text() const;        // in English, for radtool
    QString slovakText() const;  // the reason in the records' notice
    QString kindName() const;    // "missing", "empty"
};

// The folder's store is missing or empty although the folder kept records.
std::optional<StoreLoss> lostStore(const QString& folder);

}  // namespace rad::records
