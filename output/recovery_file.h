#pragma once

// The tables kept when the desktop session ends (log-out, shutdown, SIGTERM)
// while they hold what no results file has: nobody is there to answer "Uložiť
// zmeny?", so they go to a recovery file in the program folder, in the
// results-file layout and replaced atomically like every save. The next start
// offers them back; a recovery file is never overwritten or deleted unread.

#include "core/result.h"

#include <QString>

namespace rad {

struct Context;

// "<program>_obnova.rad" in the program folder.
QString recoveryFilePath(const Context& ctx);

// At the end of a session: when the tables hold unsaved changes, writes them
// to the recovery file and journals it (a `save` entry marked
// "recovery": "written"). A recovery file that is still there (a start that
// never offered it) is first set aside. Nothing to keep writes nothing.
Status keepTablesForRecovery(Context& ctx);

enum class RecoveryOffer {
    None,      // no recovery file
    Restored,  // "Áno": the tables hold it, the file is gone
    SetAside,  // "Nie", or a file that cannot be read: kept under a new name
};

// At start: "Obnoviť neuložené tabuľky z <čas>?" (the time the file was
// written). "Áno" puts it into the tables, which then belong to no file, and
// removes it; "Nie" renames it beside itself with its time in the name.
// Both are journaled as an `outside-change` of the recovery file, with
// "recovery": "restored" or "set-aside".
RecoveryOffer OfferRecoveryFile(Context& ctx);

}  // namespace rad
