/*
 * Decides whether a person may draft, review or issue a report. The person must be on the
 * personnel list and hold the step's role on the day. For review and issue, they must also not be
 * among the report's analysts. The first reason that applies is returned as translated text.
 */
#include "reports/two_person_rule.h"

#include "samples/reception_rules.h"

#include <QCoreApplication>

namespace rad::reports {

// A person counts as an analyst by their name, or by any one of their login names.
bool Analysts::contains(const samples::Person& person) const {
    if (persons.contains(person.name)) return true;
    for (const QString& user : person.users)
        if (users.contains(user)) return true;
    return false;
}

std::optional<QString> stepRefusal(ReportStep step, const std::optional<samples::Person>& person,
                                   const QString& who, const Analysts& analysts, const QDate& day) {
    if (!person) {
        // For issue, `who` is a certificate fingerprint, so only its first 16 characters are
        // shown.
        if (step == ReportStep::Issue)
            return QCoreApplication::translate(
                       "Reports",
                       "Podpisový certifikát %1 nie je v zozname personálu; protokol môže "
                       "podpísať len schvaľovateľ, ktorého certifikát je v zozname.")
                .arg(who.left(16));
        return QCoreApplication::translate("Reports", "Používateľ %1 nie je v zozname personálu.")
            .arg(who);
    }
    const samples::Role role = step == ReportStep::Draft    ? samples::Role::Analyst
                               : step == ReportStep::Review ? samples::Role::Reviewer
                                                            : samples::Role::Approver;
    if (!person->holds(role, day))
        return QCoreApplication::translate("Reports", "%1 nemá ku dňu %2 platné oprávnenie „%3“.")
            .arg(person->name, day.toString(QStringLiteral("dd.MM.yyyy")),
                 samples::roleLabel(role));
    // Analysts may draft. Only review and issue require a different person.
    if (step != ReportStep::Draft && analysts.contains(*person)) {
        if (step == ReportStep::Review)
            return QCoreApplication::translate(
                       "Reports",
                       "%1 meral alebo vyhodnotil výsledok v tomto protokole; protokol musí "
                       "skontrolovať iná osoba.")
                .arg(person->name);
        return QCoreApplication::translate(
                   "Reports",
                   "%1 meral alebo vyhodnotil výsledok v tomto protokole; protokol musí vydať "
                   "a podpísať iná osoba.")
            .arg(person->name);
    }
    return std::nullopt;
}

}  // namespace rad::reports
