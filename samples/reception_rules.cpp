/*
 * Rules and text conversions that reception shares: the program's determination, fixed lists of
 * states and roles, turning a filter into a query, the actions a sample's state allows, and
 * reading and writing volumes, authorisation days, fingerprints and login names. The readers
 * return an Error that carries a message for the user, and they take an empty field as nothing
 * given rather than as a mistake.
 */
#include "samples/reception_rules.h"

#include "core/variant.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace rad::samples {

Determination programDetermination(const Variant& variant) {
    return variant.isZelvan() ? Determination::Rn222 : Determination::Ra226;
}

const std::vector<SampleState>& allStates() {
    static const std::vector<SampleState> states = {SampleState::Received,  SampleState::InWork,
                                                    SampleState::Evaluated, SampleState::Reported,
                                                    SampleState::Rejected,  SampleState::Cancelled};
    return states;
}

const std::vector<Role>& allRoles() {
    static const std::vector<Role> roles = {Role::Analyst, Role::Reviewer, Role::Approver};
    return roles;
}

QString roleLabel(Role role) {
    switch (role) {
        case Role::Analyst:
            return QCoreApplication::translate("Samples", "analytik");
        case Role::Reviewer:
            return QCoreApplication::translate("Samples", "kontrolór");
        case Role::Approver:
            return QCoreApplication::translate("Samples", "schvaľovateľ");
    }
    // Reached only for a value outside the three roles, which gets an empty label.
    return {};
}

SampleQuery queryFor(const ReceptionFilter& filter) {
    SampleQuery query;
    query.state = filter.state;
    query.customer = filter.customer;
    query.from = filter.from;
    query.to = filter.to;
    // Reversed days are swapped so that a range entered backwards still finds samples; if either
    // day is invalid, both stay as given.
    if (query.from && query.to && query.from->isValid() && query.to->isValid() &&
        *query.from > *query.to)
        std::swap(*query.from, *query.to);
    const QString text = filter.text.trimmed();
    // Text that is blank or only whitespace leaves query.text unset.
    if (!text.isEmpty()) query.text = text;
    return query;
}

SampleActions actionsFor(const Sample* selected) {
    SampleActions actions;
    // Without a selection each action keeps SampleActions' own default.
    if (!selected) return actions;
    const SampleState state = selected->state;
    // The book's own rules: what reception entered may change until a report
    // is out or the sample is rejected or cancelled.
    const bool closed = state == SampleState::Reported || state == SampleState::Rejected ||
                        state == SampleState::Cancelled;
    actions.change = !closed;
    actions.reject = canMove(state, SampleState::Rejected);
    actions.cancel = canMove(state, SampleState::Cancelled);
    // A label is reprinted as long as the sample is in the laboratory's hands.
    actions.label = state != SampleState::Rejected && state != SampleState::Cancelled;
    actions.report = state == SampleState::Evaluated;
    return actions;
}

Result<std::optional<double>> readVolume(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::optional<double>{};
    // A decimal comma is accepted, so " 1,5 " reads as 1.5. Zero, negative values, infinity and
    // NaN are refused.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return Error{QCoreApplication::translate(
            "Samples", "Objem [l]: zadajte kladné číslo v litroch alebo nič.")};
    return std::optional<double>{v};
}

QString volumeText(const std::optional<double>& volume, QChar decimalSeparator) {
    if (!volume) return {};
    // Writes up to ten significant digits with no trailing zeros, so 1.5 with ',' gives "1,5";
    // very large or very small values come out in exponent form.
    QString text = QString::number(*volume, 'g', 10);
    text.replace(u'.', decimalSeparator);
    return text;
}

Result<QDate> readAuthorisationDay(const QString& text, const QString& field) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate{};
    // Day and month may have one or two digits; authorisationDayText always writes two, and its
    // output reads back unchanged.
    const QDate day = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!day.isValid())
        return Error{QCoreApplication::translate("Samples",
                                                 "%1: zadajte dátum v tvare dd.mm.rrrr "
                                                 "alebo nič.")
                         .arg(field)};
    return day;
}

QString authorisationDayText(const QDate& day) {
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString authorisationsText(const std::vector<Authorisation>& authorisations) {
    QStringList parts;
    for (const Authorisation& a : authorisations) {
        QString part = roleLabel(a.role);
        // With both days the text is "label from – to", with one day it takes the "od" or "do"
        // form, and with no day it is the label alone.
        if (a.from.isValid() && a.to.isValid())
            part += QStringLiteral(" %1 – %2")
                        .arg(authorisationDayText(a.from), authorisationDayText(a.to));
        else if (a.from.isValid())
            part +=
                u' ' +
                QCoreApplication::translate("Samples", "od %1").arg(authorisationDayText(a.from));
        else if (a.to.isValid())
            part += u' ' +
                    QCoreApplication::translate("Samples", "do %1").arg(authorisationDayText(a.to));
        parts << part;
    }
    return parts.join(QStringLiteral("; "));
}

QString shortFingerprint(const QString& sha256Hex) {
    // A fingerprint of 20 characters or fewer, the empty one included, is shown whole; a
    // 64-character SHA-256 becomes 8 + "…" + 8 = 17 characters.
    if (sha256Hex.size() <= 20) return sha256Hex;
    return sha256Hex.left(8) + QStringLiteral("…") + sha256Hex.right(8);
}

QString groupedFingerprint(const QString& sha256Hex) {
    QStringList pairs;
    // Upper-case pairs joined by colons: 64 hex digits give 32 pairs in 95 characters. An odd
    // length leaves a single digit at the end.
    for (qsizetype i = 0; i < sha256Hex.size(); i += 2) pairs << sha256Hex.mid(i, 2).toUpper();
    return pairs.join(u':');
}

QStringList readUsers(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Commas, semicolons and whitespace all separate names, and a run of them counts once: "a,
    // b;a" gives a and b in first-seen order. Duplicates are matched case-sensitively.
    QStringList users = text.split(separators, Qt::SkipEmptyParts);
    users.removeDuplicates();
    return users;
}

}  // namespace rad::samples
