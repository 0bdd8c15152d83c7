#include "analysis/efficiency_offer.h"

#include <QCoreApplication>

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"

namespace rad {

void OfferEfficiency(Context& ctx, const QString& chamber, const QString& shown, float efficiency,
                     const QString& date, const MessageBox& unknownChamber) {
    if (chamber.isEmpty()) return;
    const Answer answer = ctx.op.message(
        {QCoreApplication::translate("Analysis", "Hodnota Uc = ") + shown +
             QStringLiteral(" [1/Bq.s]") + QStringLiteral("\r") +
             QCoreApplication::translate("Analysis",
                                         "Chcete uložiť hodnotu účinnosti pre komoru č.:") +
             chamber,
         QCoreApplication::translate("Analysis", "Dotaz"), Icon::Question, Buttons::YesNo});
    if (answer != Answer::Yes) return;

    ChamberRecord* record = FindChamber(ctx.chambers, chamber);
    if (!record) {
        ctx.op.message(unknownChamber);
        return;
    }
    record->DateText = date;
    record->Efficiency = efficiency;
    if (!SaveChambers(ctx)) return;
    const Result<QString> path = EfficiencyRecordPath(ctx, chamber);
    if (!path) {
        ctx.op.message({path.error().message, ctx.variant.title, Icon::Critical});
        return;
    }
    SaveEfficiencyRecord(ctx, *path, date, efficiency);
}

}  // namespace rad
