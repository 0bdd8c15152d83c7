#pragma once

// What an evaluation of several rows ("Analýza", or the rows of one run)
// tells the operator once, however many rows it concerns.

namespace rad {

struct Context;

// A statistical constant of 0 or less is not set: a new settings file holds
// 0 until "Štatistika" is saved, and so may files of older programs. NVA
// needs k1; NDA needs k1 and k2.
inline bool statConstSet(float constant) { return constant > 0; }

class EvaluationNotices {
public:
    // Caller: the notices are only noted, and the caller reports them in its
    // own way (radtool in English on standard error).
    enum class Telling { Operator, Caller };
    explicit EvaluationNotices(Telling telling = Telling::Operator) : telling_(telling) {}

    // A sample went without NVA or NDA because a constant is not set. The
    // operator is told the first time: "Pozor", naming the "Štatistika" dialog.
    void constantsNotSet(Context& ctx);
    bool constantsWereNotSet() const { return constantsNotSet_; }

private:
    Telling telling_;
    bool constantsNotSet_ = false;
};

}  // namespace rad
