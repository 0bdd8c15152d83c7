/*
 * Shows at once, or gathers for later, what an evaluation has to tell the operator: refused rows,
 * values outside what a sample can be, and statistical constants that are not set. With
 * Boxes::EachRow, each refusal and each list of outside values gets its own box as it arrives.
 * Otherwise refusals are merged by their lead and the outside values are collected until
 * tellGathered shows everything in one box and empties the store. The constants notice is shown at
 * most once per object, and only when telling the operator.
 */
#include "analysis/evaluation_notices.h"

#include <QCoreApplication>

#include "core/context.h"

#include <algorithm>

namespace rad {

namespace {

// Separates lines within a message; two of these leave a blank line between the parts of a
// gathered message.
const QString kCr = QStringLiteral("\r");

QString outsideLead() {
    return QCoreApplication::translate(
        "Analysis",
        "Tieto hodnoty sú mimo rozsahu, aký môže mať vzorka; výsledky sa z nich vypočítali:");
}

QString warningTitle() { return QCoreApplication::translate("Analysis", "Pozor"); }

QString withPlaces(const QString& lead, const QStringList& places) {
    return places.isEmpty() ? lead : lead + kCr + places.join(kCr);
}

}  // namespace

// The flag is set on every call, but only the first call may show the box. tellGathered does not
// reset the flag, so later calls on the same object stay silent.
void EvaluationNotices::constantsNotSet(Context& ctx) {
    const bool first = !constantsNotSet_;
    constantsNotSet_ = true;
    if (!first || telling_ != Telling::Operator) return;
    ctx.op.message(
        {QCoreApplication::translate("Analysis",
                                     "Štatistické konštanty nie sú nastavené, NVA a NDA sa "
                                     "nevypočítali.\rNastavte ich v dialógu \"Štatistika\"."),
         warningTitle(), Icon::Exclamation});
}

// The count rises even when the refusal is merged or shown at once. A refusal whose lead matches
// an earlier one adds its places to that earlier entry, which keeps its own title and icon.
void EvaluationNotices::refuse(Context& ctx, Refusal refusal) {
    ++refusalCount_;
    if (boxes_ == Boxes::EachRow) {
        ctx.op.message({withPlaces(refusal.lead, refusal.places), refusal.title, refusal.icon});
        return;
    }
    const auto same = std::find_if(refusals_.begin(), refusals_.end(),
                                   [&](const Refusal& r) { return r.lead == refusal.lead; });
    if (same == refusals_.end()) {
        refusals_.push_back(std::move(refusal));
    } else {
        same->places.append(refusal.places);
    }
}

// An empty list neither adds anything nor shows a box.
void EvaluationNotices::outsideSample(Context& ctx, const QStringList& places) {
    if (places.isEmpty()) return;
    if (boxes_ == Boxes::EachRow) {
        ctx.op.message({withPlaces(outsideLead(), places), warningTitle(), Icon::Exclamation});
        return;
    }
    outside_.append(places);
}

// Refusals appear in the order their leads first arrived, with the outside values last under a
// single lead. The store is emptied after showing, but refusalCount_ is left unchanged.
void EvaluationNotices::tellGathered(Context& ctx) {
    if (refusals_.empty() && outside_.isEmpty()) return;
    QStringList parts;
    for (const Refusal& r : refusals_) parts.append(withPlaces(r.lead, r.places));
    if (!outside_.isEmpty()) parts.append(withPlaces(outsideLead(), outside_));

    // One kind of refusal keeps its own title and icon; several, or none
    // beside values outside a sample, get the calculation's or a warning's.
    QString title = warningTitle();
    Icon icon = Icon::Exclamation;
    if (!refusals_.empty()) {
        const Refusal& first = refusals_.front();
        const bool alike = std::all_of(refusals_.begin(), refusals_.end(), [&](const Refusal& r) {
            return r.title == first.title && r.icon == first.icon;
        });
        title = alike ? first.title : QCoreApplication::translate("Analysis", "Chyba výpočtu");
        icon = alike ? first.icon : Icon::Critical;
    }
    ctx.op.message({parts.join(kCr + kCr), title, icon});
    refusals_.clear();
    outside_.clear();
}

}  // namespace rad
