/*
 * Turns a report's content into a JSON object with fixed English keys and reads it back. Dates are
 * written as text in fixed formats and enums as English phrases; each reader parses with the same
 * format or compares against the same name function the writer used, so the two directions must
 * change together. Reading is strict only in places: a missing or unreadable Id, Language, sample
 * Id or Value, an unknown Conformity name, or an empty sample list returns an error naming the
 * key. Unknown Form and Rule names, and any other missing field, quietly fall back to defaults.
 */
#include "reports/report_content.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace rad::reports {

// Any language other than English is written as "sk".
QString languageCode(ReportLanguage language) {
    return language == ReportLanguage::English ? QStringLiteral("en") : QStringLiteral("sk");
}

// An empty or unknown code gives nullopt, which contentFromJson turns into an "unreadable
// Language" error.
std::optional<ReportLanguage> languageFromCode(const QString& code) {
    if (code == QLatin1String("sk")) return ReportLanguage::Slovak;
    if (code == QLatin1String("en")) return ReportLanguage::English;
    return std::nullopt;
}

namespace {

// An invalid time is written as an empty string, which reads back as an invalid QDateTime, so "not
// set" survives the round trip. Milliseconds and any time zone are not kept.
QString dateTimeText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}
// The format must match dateTimeText exactly, or every sample time reads back invalid.
QDateTime dateTimeOf(const QJsonValue& v) {
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
// A date is written like "2026-03-05", and an invalid date as "".
QString dateText(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDate dateOf(const QJsonValue& v) { return QDate::fromString(v.toString(), Qt::ISODate); }

// These phrases are the stored values whatever the report's language. Changing one changes what
// contentFromJson recognises.
QString formName(ResultForm f) {
    return f == ResultForm::BelowDetectionLimit ? QStringLiteral("below detection limit")
                                                : QStringLiteral("value");
}
QString ruleName(DecisionRule r) {
    return r == DecisionRule::GuardBand ? QStringLiteral("guard band")
                                        : QStringLiteral("simple acceptance");
}
// CannotDecide breaks out of the switch to the return below, as does any value outside the three
// cases.
QString conformityName(Conformity c) {
    switch (c) {
        case Conformity::Conforms:
            return QStringLiteral("conforms");
        case Conformity::DoesNotConform:
            return QStringLiteral("does not conform");
        case Conformity::CannotDecide:
            break;
    }
    return QStringLiteral("cannot decide");
}

// %1 is the JSON key that failed, for example "Samples".
Error unreadable(const QString& what) {
    return Error{
        QCoreApplication::translate("Reports", "Obsah protokolu sa nedá prečítať: %1").arg(what)};
}

}  // namespace

// Each sample gets every key. DetectionLimit and Conformity are added only when set, and their
// absence is how reading restores "none".
QJsonObject contentToJson(const ReportContent& c) {
    QJsonArray samples;
    for (const ReportSample& s : c.samples) {
        QJsonObject o{{QStringLiteral("Id"), s.id},
                      {QStringLiteral("Description"), s.description},
                      {QStringLiteral("Reference"), s.reference},
                      {QStringLiteral("Condition"), s.condition},
                      {QStringLiteral("Sampled"), dateTimeText(s.sampled)},
                      {QStringLiteral("Received"), dateTimeText(s.received)},
                      {QStringLiteral("Determination"), s.determination},
                      {QStringLiteral("Method"), s.method},
                      {QStringLiteral("Measured"), dateTimeText(s.measured)},
                      {QStringLiteral("Form"), formName(s.statement.form)},
                      {QStringLiteral("Value"), s.statement.value},
                      {QStringLiteral("Expanded"), s.statement.expanded},
                      {QStringLiteral("Coverage"), s.statement.coverage},
                      {QStringLiteral("DecisionThreshold"), s.decisionThreshold}};
        if (s.detectionLimit) o.insert(QStringLiteral("DetectionLimit"), *s.detectionLimit);
        if (s.conformity) o.insert(QStringLiteral("Conformity"), conformityName(*s.conformity));
        samples.append(o);
    }
    QJsonArray limits;
    for (const ConformityLimit& l : c.limits)
        limits.append(QJsonObject{{QStringLiteral("Determination"), l.determination},
                                  {QStringLiteral("Limit"), l.limit},  // not translated
                                  {QStringLiteral("Reference"), l.reference}});
    // For a draft, Issued is "" because its date is invalid, so a read-back content still answers
    // isDraft() as true.
    return QJsonObject{
        {QStringLiteral("Id"), c.id},
        {QStringLiteral("Language"), languageCode(c.language)},
        {QStringLiteral("Laboratory"),
         QJsonObject{{QStringLiteral("Name"), c.laboratory.name},
                     {QStringLiteral("Address"), c.laboratory.address},
                     {QStringLiteral("Workplace"), c.laboratory.workplace}}},
        {QStringLiteral("Customer"), QJsonObject{{QStringLiteral("Name"), c.customer.name},
                                                 {QStringLiteral("Address"), c.customer.address},
                                                 {QStringLiteral("Contact"), c.customer.contact},
                                                 {QStringLiteral("Email"), c.customer.email},
                                                 {QStringLiteral("Phone"), c.customer.phone}}},
        {QStringLiteral("Samples"), samples},
        {QStringLiteral("Deviations"), c.deviations},
        {QStringLiteral("ConformityAsked"), c.conformityAsked},
        {QStringLiteral("Limits"), limits},
        {QStringLiteral("Rule"), ruleName(c.rule)},
        {QStringLiteral("Drafted"), dateText(c.drafted)},
        {QStringLiteral("Replaces"), c.replaces},
        {QStringLiteral("Reason"), c.reason},
        {QStringLiteral("Anchor"), c.anchor},
        {QStringLiteral("Issued"), dateText(c.issued)},
        {QStringLiteral("ReviewedBy"), c.reviewedBy},
        {QStringLiteral("AuthorisedBy"), c.authorisedBy},
    };
}

// The checks run in order, Id, Language, each sample, then the sample count, and the first failure
// ends the read.
Result<ReportContent> contentFromJson(const QJsonObject& j) {
    ReportContent c;
    c.id = j.value(QStringLiteral("Id")).toString();
    // A missing or non-string Id reads as empty and is refused.
    if (c.id.isEmpty()) return unreadable(QStringLiteral("Id"));
    const auto language = languageFromCode(j.value(QStringLiteral("Language")).toString());
    if (!language) return unreadable(QStringLiteral("Language"));
    c.language = *language;
    const QJsonObject lab = j.value(QStringLiteral("Laboratory")).toObject();
    c.laboratory = {lab.value(QStringLiteral("Name")).toString(),
                    lab.value(QStringLiteral("Address")).toString(),
                    lab.value(QStringLiteral("Workplace")).toString()};
    const QJsonObject cu = j.value(QStringLiteral("Customer")).toObject();
    c.customer = {
        cu.value(QStringLiteral("Name")).toString(), cu.value(QStringLiteral("Address")).toString(),
        cu.value(QStringLiteral("Contact")).toString(),
        cu.value(QStringLiteral("Email")).toString(), cu.value(QStringLiteral("Phone")).toString()};
    // A non-object element becomes an empty object, so its empty Id makes the whole read fail.
    for (const QJsonValue& v : j.value(QStringLiteral("Samples")).toArray()) {
        const QJsonObject o = v.toObject();
        ReportSample s;
        s.id = o.value(QStringLiteral("Id")).toString();
        // Value must be a JSON number. Expanded, Coverage and DecisionThreshold are not checked
        // and read as 0 when missing.
        if (s.id.isEmpty() || !o.value(QStringLiteral("Value")).isDouble())
            return unreadable(QStringLiteral("Samples"));
        s.description = o.value(QStringLiteral("Description")).toString();
        s.reference = o.value(QStringLiteral("Reference")).toString();
        s.condition = o.value(QStringLiteral("Condition")).toString();
        s.sampled = dateTimeOf(o.value(QStringLiteral("Sampled")));
        s.received = dateTimeOf(o.value(QStringLiteral("Received")));
        s.determination = o.value(QStringLiteral("Determination")).toString();
        s.method = o.value(QStringLiteral("Method")).toString();
        s.measured = dateTimeOf(o.value(QStringLiteral("Measured")));
        // Only the exact phrase "below detection limit" gives BelowDetectionLimit. Anything else,
        // including a missing key, reads as Value.
        s.statement.form =
            o.value(QStringLiteral("Form")).toString() == formName(ResultForm::BelowDetectionLimit)
                ? ResultForm::BelowDetectionLimit
                : ResultForm::Value;
        s.statement.value = o.value(QStringLiteral("Value")).toDouble();
        s.statement.expanded = o.value(QStringLiteral("Expanded")).toDouble();
        s.statement.coverage = o.value(QStringLiteral("Coverage")).toDouble();
        s.decisionThreshold = o.value(QStringLiteral("DecisionThreshold")).toDouble();
        // A DetectionLimit that is present but not a number is treated as absent, not as an error.
        if (o.value(QStringLiteral("DetectionLimit")).isDouble())
            s.detectionLimit = o.value(QStringLiteral("DetectionLimit")).toDouble();
        // Once the key is present, its value must match a known phrase. A non-string value reads
        // as empty, matches nothing and is refused.
        if (o.contains(QStringLiteral("Conformity"))) {
            const QString name = o.value(QStringLiteral("Conformity")).toString();
            // Each name is tried in turn. A match sets the optional, which the check below relies
            // on.
            for (Conformity k :
                 {Conformity::Conforms, Conformity::DoesNotConform, Conformity::CannotDecide})
                if (conformityName(k) == name) s.conformity = k;
            if (!s.conformity) return unreadable(QStringLiteral("Conformity"));
        }
        c.samples.push_back(s);
    }
    // A missing Samples key and an empty array are both refused, so a read-back content always has
    // at least one sample.
    if (c.samples.empty()) return unreadable(QStringLiteral("Samples"));
    c.deviations = j.value(QStringLiteral("Deviations")).toString();
    c.conformityAsked = j.value(QStringLiteral("ConformityAsked")).toBool();
    // Limits are not checked: missing fields become an empty string or 0.
    for (const QJsonValue& v : j.value(QStringLiteral("Limits")).toArray()) {
        const QJsonObject o = v.toObject();
        c.limits.push_back({o.value(QStringLiteral("Determination")).toString(),
                            o.value(QStringLiteral("Limit")).toDouble(),  // not translated
                            o.value(QStringLiteral("Reference")).toString()});
    }
    // Any text other than "guard band", including a missing key, reads as SimpleAcceptance.
    c.rule = j.value(QStringLiteral("Rule")).toString() == ruleName(DecisionRule::GuardBand)
                 ? DecisionRule::GuardBand
                 : DecisionRule::SimpleAcceptance;
    // An empty string gives an invalid QDate, so a missing Drafted or Issued reads as "not set".
    c.drafted = dateOf(j.value(QStringLiteral("Drafted")));
    c.replaces = j.value(QStringLiteral("Replaces")).toString();
    c.reason = j.value(QStringLiteral("Reason")).toString();
    c.anchor = j.value(QStringLiteral("Anchor")).toString();
    c.issued = dateOf(j.value(QStringLiteral("Issued")));
    c.reviewedBy = j.value(QStringLiteral("ReviewedBy")).toString();
    c.authorisedBy = j.value(QStringLiteral("AuthorisedBy")).toString();
    return c;
}

}  // namespace rad::reports
