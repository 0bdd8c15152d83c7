/*
 * Asks the operator whether a computed efficiency should be kept for the row's chamber. On Yes it
 * puts the value and its date into the registry record and passes it to StoreCalibration. With
 * WhenChanged, a value equal to the stored one is not offered again.
 */
#include "analysis/efficiency_offer.h"

#include <QCoreApplication>

#include "chambers/calibration_store.h"
#include "chambers/chamber_registry.h"
#include "core/context.h"

namespace rad {

void OfferEfficiency(Context& ctx, const QString& chamber, const QString& shown, float efficiency,
                     const QString& date, const MessageBox& unknownChamber, StoreOffer offer) {
    // A row without a chamber name offers nothing.
    if (chamber.isEmpty()) return;
    if (offer == StoreOffer::WhenChanged) {
        const ChamberRecord* stored = FindChamber(ctx.chambers, chamber);
        // The test is exact float equality; a chamber the registry lacks is always offered.
        if (stored && stored->Efficiency == efficiency) return;
    }
    const Answer answer = ctx.op.message(
        {QCoreApplication::translate("Analysis", "Hodnota Uc = ") + shown +
             QCoreApplication::translate("Analysis", " [1/Bq.s]") + QStringLiteral("\r") +
             QCoreApplication::translate("Analysis",
                                         "Chcete uložiť hodnotu účinnosti pre komoru č.:") +
             chamber,
         QCoreApplication::translate("Analysis", "Dotaz"), Icon::Question, Buttons::YesNo});
    if (answer != Answer::Yes) return;

    // The record is looked up again after the answer, so an unknown chamber's message comes only
    // after the operator has said Yes.
    ChamberRecord* record = FindChamber(ctx.chambers, chamber);
    if (!record) {
        ctx.op.message(unknownChamber);
        return;
    }
    record->DateText = date;
    record->Efficiency = efficiency;
    StoreCalibration(ctx, chamber, CalibratedValue::Efficiency, true);
}

}  // namespace rad
