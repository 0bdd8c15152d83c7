/*
 * Runs activity, NVA, NDA, uncertainty and relative uncertainty through one GuardedSteps. The
 * first failing step therefore empties every later result, while earlier results stay set. The
 * integer times become floats first, and eps V and A B are formed once in single precision and
 * reused.
 */
#include "analysis_226ra/radium_activity.h"

#include "analysis_226ra/guarded_steps.h"

#include <cmath>

namespace rad::radium {

ActivityResults computeActivity(const ActivityInputs& in) {
    GuardedSteps g;
    ActivityResults r;
    const float tp = float(in.backgroundTime);
    const float tv = float(in.sampleTime);
    const float effVolume = in.efficiency * in.volume;
    const float ab = in.a * in.b;

    // Activity, in three steps.
    const std::optional<float> sampleRate = g.divide(in.sampleCounts, tv);
    const std::optional<float> backgroundRate = g.divide(in.backgroundCounts, tp);
    // Both rates are dereferenced, so the difference is taken only while no step has failed; a
    // failure leaves at least one rate empty.
    std::optional<float> act =
        g.failed() ? std::nullopt : g.store(double(*sampleRate) - double(*backgroundRate));
    act = g.divide(act, effVolume);
    act = g.divide(act ? g.store(double(*act) * double(in.c)) : std::nullopt, ab);
    r.activity = act;

    // Decision threshold, in three steps.
    std::optional<float> nva = g.divide(tp, tv);
    // Here nva holds tp/tv, and this step turns it into sqrt(Np (1 + tp/tv)).
    nva = nva ? g.root(g.store(double(in.backgroundCounts) * (1.0 + double(*nva)))) : std::nullopt;
    nva = nva ? g.store(double(in.k1) * double(*nva)) : std::nullopt;
    nva = g.divide(nva, g.store(double(effVolume) * double(tp)));
    nva = g.divide(nva ? g.store(double(*nva) * double(in.c)) : std::nullopt, ab);
    r.nva = nva;

    // Detection limit.
    std::optional<float> nda =
        g.divide(g.store(double(in.k2) * double(in.k2)), g.store(double(effVolume) * double(tv)));
    nda = g.divide(nda ? g.store(double(*nda) * double(in.c)) : std::nullopt, ab);
    // nda is present only when no step has failed, so nva is present too and may be dereferenced.
    nda = nda ? g.store(double(*nda) + 2.0 * double(*nva)) : std::nullopt;
    r.nda = nda;

    // Uncertainty.
    std::optional<float> counting =
        g.failed() ? std::nullopt
                   : g.store(std::fabs(double(in.sampleCounts) / (double(tv) * double(tv)) +
                                       double(in.backgroundCounts) / (double(tp) * double(tp))));
    counting = g.divide(counting, g.store(double(effVolume) * double(effVolume)));
    std::optional<float> nmp =
        counting ? g.store(std::pow(double(in.s) * double(*act), 2.0) + double(*counting))
                 : std::nullopt;
    nmp = g.root(nmp);
    r.uncertainty = nmp;

    // Relative uncertainty.
    std::optional<float> rel = g.divide(nmp, act);
    rel = rel ? g.store(double(*rel) * 100.0) : std::nullopt;
    r.relativeUncertainty = rel;

    r.error = g.error();
    return r;
}

}  // namespace rad::radium
