#pragma once

// What an evaluation of several rows ("Analýza", or the rows of one run)
// tells the operator once, however many rows it concerns.

#include "core/operator.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rad {

struct Context;

// A statistical constant of 0 or less is not set: a new settings file holds
// 0 until "Štatistika" is saved, and so may files of older programs. NVA
// needs k1; NDA needs k1 and k2.
inline bool statConstSet(float constant) { return constant > 0; }

// A row an evaluation refused: its message's own first lines, title and icon,
// and the places (route, row, column) that made it refuse, one line each.
struct Refusal {
    QString lead;
    QString title;
    Icon icon = Icon::Critical;
    QStringList places;
};

class EvaluationNotices {
public:
    // Caller: the notices are only noted, and the caller reports them in its
    // own way (radtool in English on standard error).
    enum class Telling { Operator, Caller };
    // EachRow: a refusal, or a row's values outside what a sample can be, is
    // told at once in a box of its own. Gathered: kept for tellGathered, so
    // that one "Analýza" gives one box however many rows it refused.
    enum class Boxes { EachRow, Gathered };
    explicit EvaluationNotices(Telling telling = Telling::Operator, Boxes boxes = Boxes::EachRow)
        : telling_(telling), boxes_(boxes) {}

    // A sample went without NVA or NDA because a constant is not set. The
    // operator is told the first time: "Pozor", naming the "Štatistika" dialog.
    void constantsNotSet(Context& ctx);
    bool constantsWereNotSet() const { return constantsNotSet_; }

    // A row refused, with the places that made it so.
    void refuse(Context& ctx, Refusal refusal);
    // Values a row was computed from that are outside what a sample can be.
    void outsideSample(Context& ctx, const QStringList& places);
    // Gathered: one box with every refusal (the places under each message's
    // own first lines) and every value outside what a sample can be; nothing
    // when there is none. The refusals go through the operator whatever the
    // telling, as each row's box always did.
    void tellGathered(Context& ctx);
    int refusalCount() const { return refusalCount_; }

private:
    Telling telling_;
    Boxes boxes_;
    bool constantsNotSet_ = false;
    int refusalCount_ = 0;
    std::vector<Refusal> refusals_;  // gathered: one per lead, places in order
    QStringList outside_;
};

}  // namespace rad
