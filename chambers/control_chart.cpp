/*
 * Builds the Shewhart chart of one record. buildChart numbers the entries from 1 and gathers the
 * values inside the frozen baseline. limitsOf turns those values into a centre and a sigma, and
 * ruleFlags then judges every value against those limits, while each point is also marked beyond 2
 * or 3 sigma. The verdict looks only at the last point: beyond 3 sigma is out of control, and
 * beyond 2 sigma or any of rules 2 to 4 is a warning. manyBeyond does the windowed counting behind
 * rules 2 to 4.
 */
#include "chambers/control_chart.h"

#include <cmath>

namespace rad::control {

namespace {

// Whether at least `need` of the `window` values ending at `end` lie more
// than `distance` from the centre on the side `sign` (+1 above, -1 below).
bool manyBeyond(const std::vector<double>& v, size_t end, size_t window, size_t need, double centre,
                double distance, int sign) {
    // Fewer than `window` values up to `end` cannot complete the rule, so for example rule 4 never
    // fires before the eighth point.
    if (end + 1 < window) return false;
    size_t count = 0;
    for (size_t i = end + 1 - window; i <= end; ++i) {
        // Multiplying by `sign` folds both sides into one test; with distance 0 a value on the
        // centre line gives 0, which is not above 0, so it counts on neither side.
        if (sign * (v[i] - centre) > distance) ++count;
    }
    return count >= need;
}

}  // namespace

QString verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::InControl:
            return QStringLiteral(QT_TRANSLATE_NOOP("Chambers", "v poriadku"));
        case Verdict::Warning:
            return QStringLiteral(QT_TRANSLATE_NOOP("Chambers", "varovanie"));
        case Verdict::OutOfControl:
            return QStringLiteral(QT_TRANSLATE_NOOP("Chambers", "mimo kontroly"));
        case Verdict::None:
            break;
    }
    return {};
}

std::optional<Limits> limitsOf(const std::vector<double>& values) {
    const size_t n = values.size();
    if (n < size_t(kMinimumBaseline)) return std::nullopt;
    double mean = 0;
    for (double v : values) mean += v;
    mean /= double(n);
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    Limits l;
    l.centre = mean;
    // Sample deviation over n - 1, which kMinimumBaseline keeps at least 4. For example, values
    // 1..5 give mean 3, squares 10 and sigma sqrt(2.5), about 1.58.
    l.sigma = std::sqrt(squares / double(n - 1));
    l.lowerAction = mean - 3 * l.sigma;
    l.lowerWarning = mean - 2 * l.sigma;
    l.upperWarning = mean + 2 * l.sigma;
    l.upperAction = mean + 3 * l.sigma;
    return l;
}

std::vector<std::array<bool, kRules>> ruleFlags(const std::vector<double>& v, const Limits& l) {
    std::vector<std::array<bool, kRules>> flags(v.size());
    const double c = l.centre, s = l.sigma;
    for (size_t i = 0; i < v.size(); ++i) {
        std::array<bool, kRules>& f = flags[i];
        f[0] = std::fabs(v[i] - c) > 3 * s;
        // The flags start false; the || keeps a flag set on the +1 pass from being cleared on the
        // -1 pass, so a rule holds when either side meets it.
        for (int sign : {1, -1}) {
            f[1] = f[1] || manyBeyond(v, i, 3, 2, c, 2 * s, sign);
            f[2] = f[2] || manyBeyond(v, i, 5, 4, c, s, sign);
            f[3] = f[3] || manyBeyond(v, i, 8, 8, c, 0, sign);
        }
    }
    return flags;
}

Chart buildChart(const std::vector<Entry>& entries, const std::optional<BaselineRange>& baseline) {
    Chart chart;
    chart.baseline = baseline;
    std::vector<double> values;
    std::vector<double> base;
    for (size_t i = 0; i < entries.size(); ++i) {
        Point p;
        p.entry = int(i) + 1;
        p.dateText = entries[i].dateText;
        p.value = entries[i].value;
        // Without a baseline no point is inside it; a range reaching past the record takes only
        // the entries that exist, so baselineEntries can be below last - first + 1.
        p.inBaseline = baseline && p.entry >= baseline->first && p.entry <= baseline->last;
        if (p.inBaseline) base.push_back(p.value);
        values.push_back(p.value);
        chart.points.push_back(p);
    }
    chart.baselineEntries = int(base.size());
    chart.limits = limitsOf(base);
    // Below five baseline entries, or with no entries, every mark stays false and the verdict
    // stays None.
    if (!chart.limits || chart.points.empty()) return chart;

    const Limits& l = *chart.limits;
    const std::vector<std::array<bool, kRules>> flags = ruleFlags(values, l);
    for (size_t i = 0; i < chart.points.size(); ++i) {
        Point& p = chart.points[i];
        p.beyondWarning = std::fabs(p.value - l.centre) > 2 * l.sigma;
        p.beyondAction = std::fabs(p.value - l.centre) > 3 * l.sigma;
        p.rules = flags[i];
    }
    const Point& last = chart.points.back();
    // Rule 1 is the same strict 3-sigma test, so beyondAction already covers it.
    if (last.beyondAction)
        chart.verdict = Verdict::OutOfControl;
    else if (last.beyondWarning || last.rules[1] || last.rules[2] || last.rules[3])
        chart.verdict = Verdict::Warning;
    else
        chart.verdict = Verdict::InControl;
    return chart;
}

}  // namespace rad::control
