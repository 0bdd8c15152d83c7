#pragma once

// What a test report says, as data: everything the PDF shows, gathered when
// the draft is made and kept with the report, so that the reviewed draft and
// the issued file say the same. Only the issue adds the date of issue and
// who authorised it.

#include "core/result.h"
#include "reports/decision_rules.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rad::reports {

// The report's own language, chosen per report whatever the windows speak.
enum class ReportLanguage { Slovak, English };
QString languageCode(ReportLanguage language);  // "sk", "en"
std::optional<ReportLanguage> languageFromCode(const QString& code);

struct LaboratoryInfo {
    QString name;
    QString address;
    QString workplace;  // where the work was done; empty: at the address
};

struct CustomerInfo {
    QString name;
    QString address;
    QString contact;  // a person
    QString email;
    QString phone;
};

// The limit a result is judged against, with its legal reference.
struct ConformityLimit {
    QString determination;  // "222Rn", "226Ra"
    double limit = 0;       // Bq/l
    QString reference;      // e.g. "Council Directive 2013/51/Euratom"
};

struct ReportSample {
    QString id;           // the laboratory sample ID
    QString description;  // the sampling point
    QString reference;    // the customer's sampling reference; empty when none given
    QString condition;    // the condition on receipt
    QDateTime sampled;    // naive local
    QDateTime received;   // naive local
    QString determination;  // "222Rn", "226Ra"
    QString method;         // e.g. "ISO 13164-3"
    QDateTime measured;     // the start of the measurement, naive local
    ResultStatement statement;  // the value (or "< y#") with U and k, Bq/l
    double decisionThreshold = 0;          // y*, Bq/l
    std::optional<double> detectionLimit;  // y#, Bq/l; none when no measurement reaches it
    std::optional<Conformity> conformity;  // when the customer asked for a statement
};

struct ReportContent {
    QString id;  // e.g. "P-2026-0001", an amendment "P-2026-0001-Z1"
    ReportLanguage language = ReportLanguage::Slovak;
    LaboratoryInfo laboratory;
    CustomerInfo customer;
    std::vector<ReportSample> samples;
    QString deviations;  // from the method, free text; empty: none
    bool conformityAsked = false;
    std::vector<ConformityLimit> limits;  // those of the samples' determinations
    DecisionRule rule = DecisionRule::SimpleAcceptance;
    QDate drafted;
    // The report this one replaces, and why; empty for a first report.
    QString replaces;
    QString reason;
    // The journal's head when the draft was made: "Záznamy: č. 123 · 9f2c41e0".
    QString anchor;
    // Set when issued; a draft shows its pages marked as a draft.
    QDate issued;
    QString reviewedBy;    // "name, function"
    QString authorisedBy;  // "name, function" of the approver
    bool isDraft() const { return !issued.isValid(); }
};

}  // namespace rad::reports

#include <QJsonObject>

namespace rad::reports {

// The content as the draft's journal entry keeps it, and back. Numbers keep
// every digit; dates are ISO 8601. A content that cannot be read back is an
// error naming what is missing.
QJsonObject contentToJson(const ReportContent& content);
Result<ReportContent> contentFromJson(const QJsonObject& json);

}  // namespace rad::reports
