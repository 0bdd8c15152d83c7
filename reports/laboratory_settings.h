#pragma once

// laboratorium.cfg in the program folder: what a test report says about the
// laboratory, its methods and the limits results are judged against. A text
// file of `key = value` lines (UTF-8, LF or CR LF, "#" starts a comment; a
// value runs to the end of its line and may hold blanks):
//   name             the laboratory's name
//   address          its address; "|" starts a new line
//   workplace        where the work is done, when not at the address
//   method_222Rn     default ISO 13164-3
//   method_226Ra     default ISO 13165-2
//   limit_222Rn      > 0, Bq/l; default 100
//   limit_226Ra      > 0, Bq/l; default 0.5
//   limit_reference  the legal reference of the limits; default Council
//                    Directive 2013/51/Euratom (in the report's language)
//   decision_rule    simple | guard_band; default simple
//   coverage         coverage factor k of the expanded uncertainty, > 0; default 2
// A missing file gives the defaults; a line that cannot be read is an error
// naming it, never replaced by a default.

#include "core/result.h"
#include "reports/report_content.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace rad::reports {

struct LaboratorySettings {
    LaboratoryInfo laboratory;
    QString method222Rn = QStringLiteral("ISO 13164-3");
    QString method226Ra = QStringLiteral("ISO 13165-2");
    double limit222Rn = 100;
    double limit226Ra = 0.5;
    QString limitReference;  // empty: the directive, in the report's language
    DecisionRule rule = DecisionRule::SimpleAcceptance;
    double coverage = 2;

    QString methodOf(const QString& determination) const;
    double limitOf(const QString& determination) const;
    QString referenceIn(ReportLanguage language) const;
};

QString laboratorySettingsFileName();  // "laboratorium.cfg"

// The file's bytes read; an error names the line and what is wrong with it.
Result<LaboratorySettings> parseLaboratorySettings(const QByteArray& bytes);
// The folder's file; absent gives the defaults.
Result<LaboratorySettings> readLaboratorySettings(const QString& folder);

}  // namespace rad::reports
