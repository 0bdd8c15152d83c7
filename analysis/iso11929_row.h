#pragma once

// The characteristic limits of one sample row (VZO) of a route table: what
// the row and iso11929.cfg give the computation, and its results. The row is
// only read; its cells, and the evaluation that fills them, stay as they are.
//
// n_g / t_g are the sample counts and time (column 12), n_0 / t_0 the
// background counts and time (column 10), and the calibration factor is
//   zelvan  w = C / (eps V B D)      (factors in columns 20, 21, 22)
//   morvik  w = C / (eps V A B)      (factors in columns 19, 20, 21)
// with u_rel(w)^2 = u_rel(eps)^2 + u_rel(V)^2 + u_rel(other)^2. A factor is
// the number before the "/" of its cell; in zelvan a row without B takes it
// from its dates as the evaluation would, without writing it.

#include "analysis/iso11929.h"
#include "analysis/iso11929_settings.h"
#include "core/variant.h"

#include <QString>

#include <optional>

namespace rad {

class RouteTable;

namespace iso11929 {

struct RowProblem {
    enum class Kind {
        NotSample,       // the row is not of kind VZO
        NoBackground,    // column 10 holds no counts "/" time
        NoSampleCounts,  // column 12 holds no counts "/" time
        BadTime,         // a counting time of 0 or less, or negative counts
        NoEfficiency,    // eps <= 0
        NoVolume,        // V <= 0
        NoFactor,        // factor `factor` missing or not above 0
        NoUncertainty,   // no impulses at all: u(y) = 0
        BadInput,        // anything else the computation refuses
    };
    Kind kind = Kind::NotSample;
    QChar factor;  // NoFactor: 'A', 'B', 'C' or 'D'
};

QString describe(const RowProblem& problem, Language language);

// What a row gives, with the quantities the view shows beside the formulas.
struct RowInputs {
    QString sampleNo;     // column 2
    QString chamber;      // column 3, as it stands
    QString description;  // column 4
    QString startTime;    // column 13
    double efficiency = 0, volume = 0;
    // The factors of the program's formula; the others stay empty.
    std::optional<double> a, b, c, d;
    double urelW = 0;
    Inputs inputs;  // n_g, t_g, n_0, t_0, w, u_rel(w), the k and gamma, the guideline
};

// The inputs of row `row` of `table`, with the quantiles from `settings`.
std::optional<RowInputs> rowInputs(const RouteTable& table, int row, ProgramKind program,
                                   const Settings& settings, RowProblem* problem = nullptr);

struct RowEvaluation {
    std::optional<RowInputs> inputs;
    std::optional<Results> results;
    std::optional<RowProblem> problem;
};

// The inputs and results of a row, or what keeps it from being evaluated.
RowEvaluation evaluateRow(const RouteTable& table, int row, ProgramKind program,
                          const Settings& settings);

}  // namespace iso11929
}  // namespace rad
