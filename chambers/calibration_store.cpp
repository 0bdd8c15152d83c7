/*
 * Writes the chamber registry after an accepted calibration, then appends the new value to the
 * chamber's efficiency or background record file, and then journals what was stored. The record
 * file is appended to only when the registry write succeeded, the caller asked for it and the
 * chamber is found in ctx.chambers. journalCalibration receives the registry bytes from before and
 * after the write, and the record file's path only when that file actually grew.
 */
#include "chambers/calibration_store.h"

#include "chambers/chamber_journal.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"

#include <optional>

namespace rad {

Status StoreCalibration(Context& ctx, const QString& chamber, CalibratedValue what,
                        bool appendToRecord) {
    const bool efficiency = what == CalibratedValue::Efficiency;
    ChamberFileBytes bytes;
    const Status saved = WriteChambers(ctx, bytes);
    std::optional<QString> grown;
    Status outcome = saved;
    const ChamberRecord* record = FindChamber(ctx.chambers, chamber);
    // A failed registry write or a chamber missing from ctx.chambers skips the record file, and
    // outcome stays the write's status.
    if (saved && appendToRecord && record) {
        const Result<QString> path =
            efficiency ? EfficiencyRecordPath(ctx, chamber) : BackgroundRecordPath(ctx, chamber);
        if (!path) {
            ctx.op.message({path.error().message, ctx.variant.title, Icon::Critical});
            outcome = path.error();
        } else {
            bool appended = false;
            outcome = efficiency
                          ? SaveEfficiencyRecord(ctx, *path, record->DateText, record->Efficiency,
                                                 &appended)
                          : SaveBackgroundRecord(ctx, *path, record->DateText, record->Background,
                                                 record->BackgroundSeconds, &appended);
            // A save that returns without appending, such as one that finds the entry already
            // present, leaves grown empty, so the journal names no record file.
            if (appended) grown = *path;
        }
    }
    // The registry is journaled when it was written, even when the record file failed.
    if (bytes.written) {
        journalCalibration(
            ctx, bytes.before, bytes.after,
            {chamber, efficiency ? QStringLiteral("efficiency") : QStringLiteral("background"),
             grown});
    }
    return outcome;
}

}  // namespace rad
