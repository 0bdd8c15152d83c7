/*
 * Holds the rules behind the report list and its actions, apart from any widget. They cover the
 * report states, turning a filter into a query, the texts of a list row, which actions a person's
 * roles open for the selected report, and turning form input into requests. The functions share no
 * state: deskRoles works out a person's roles for a day, and its result is passed to
 * reportActionsFor.
 */
#include "reports/report_list_rules.h"

#include "core/date_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace rad::reports {

namespace {

// An invalid time gives an empty cell rather than formatted text.
QString timeText(const QDateTime& t) { return t.isValid() ? dates::formatTable(t) : QString(); }

}  // namespace

const std::vector<ReportState>& allReportStates() {
    // The list is built once, on first call, and returned by reference.
    static const std::vector<ReportState> states = {ReportState::Draft, ReportState::Reviewed,
                                                    ReportState::Issued, ReportState::Withdrawn};
    return states;
}

ReportQuery queryFor(const ReportFilter& filter) {
    ReportQuery q;
    q.state = filter.state;
    // A blank or whitespace-only customer leaves the query's customer unset; otherwise the trimmed
    // text is stored.
    if (const QString customer = filter.customer.trimmed(); !customer.isEmpty())
        q.customer = customer;
    q.from = filter.from;
    q.to = filter.to;
    // A reversed range is swapped, so from the 10th to the 3rd becomes the 3rd to the 10th. One
    // open end is left as it is.
    if (q.from && q.to && *q.to < *q.from) std::swap(q.from, q.to);
    return q;
}

QStringList reportColumnHeaders() {
    // There are nine headers, in the same order as the nine texts reportRowTexts returns.
    return {QCoreApplication::translate("Reports", "Číslo protokolu"),
            QCoreApplication::translate("Reports", "Stav"),
            QCoreApplication::translate("Reports", "Zákazník"),
            QCoreApplication::translate("Reports", "Vzorky"),
            QCoreApplication::translate("Reports", "Vypracoval"),
            QCoreApplication::translate("Reports", "Skontroloval"),
            QCoreApplication::translate("Reports", "Vydal"),
            QCoreApplication::translate("Reports", "Dátum"),
            QCoreApplication::translate("Reports", "Nahrádza / Nahradený")};
}

QDateTime reportShownDate(const ReportRecord& report) {
    // The drafting time is shown until the report is issued.
    return report.issued.isValid() ? report.issued : report.drafted;
}

QStringList reportRowTexts(const ReportRecord& r) {
    // A report can both replace one and be replaced. Both notes are then shown, joined by "; ".
    QStringList replacement;
    if (!r.replaces.isEmpty())
        replacement << QCoreApplication::translate("Reports", "nahrádza %1").arg(r.replaces);
    if (!r.replacedBy.isEmpty())
        replacement << QCoreApplication::translate("Reports", "nahradený %1").arg(r.replacedBy);
    return {r.id,
            reportStateText(r.state),
            r.customer,
            r.samples.join(QStringLiteral(", ")),
            r.draftedBy,
            r.reviewedBy,
            r.issuedBy,
            timeText(reportShownDate(r)),
            replacement.join(QStringLiteral("; "))};
}

DeskRoles deskRoles(const std::optional<samples::Person>& person, const QDate& day) {
    // Without a person, every role is left at DeskRoles' defaults.
    if (!person) return {};
    return {.analyst = person->holds(samples::Role::Analyst, day),
            .reviewer = person->holds(samples::Role::Reviewer, day),
            .approver = person->holds(samples::Role::Approver, day)};
}

ReportActions reportActionsFor(const ReportRecord* selected, const DeskRoles& roles) {
    ReportActions can;
    // Making a new report needs only the analyst role and no selection.
    can.make = roles.analyst;
    if (!selected) return can;
    // Preview depends only on the report having a file, not on any role.
    can.preview = !selected->file.isEmpty();
    // Each remaining action pairs one role with one state: a draft can be remade or reviewed, a
    // reviewed report issued, and an issued one amended. A withdrawn report opens none of them.
    can.remake = roles.analyst && selected->state == ReportState::Draft;
    can.review = roles.reviewer && selected->state == ReportState::Draft;
    can.issue = roles.approver && selected->state == ReportState::Reviewed;
    can.amend = roles.analyst && selected->state == ReportState::Issued;
    return can;
}

std::vector<OfferedSample> offeredSamples(const std::vector<samples::Sample>& samples,
                                          const std::vector<samples::Customer>& customers) {
    std::vector<OfferedSample> offered;
    for (const samples::Sample& s : samples) {
        // The customer name comes from the last customer whose id matches; with no match it stays
        // empty.
        OfferedSample o{s.id, QString(), s.point};
        for (const samples::Customer& c : customers)
            if (c.id == s.customer) o.customer = c.name;
        offered.push_back(std::move(o));
    }
    // The offered list is sorted by sample ID, whatever the input order.
    std::sort(offered.begin(), offered.end(),
              [](const OfferedSample& a, const OfferedSample& b) { return a.id < b.id; });
    return offered;
}

NewReport newReportOf(const QStringList& ticked, ReportLanguage language, bool conformity,
                      const QString& deviations) {
    NewReport request;
    request.samples = ticked;
    request.language = language;
    request.conformity = conformity;
    // The deviations text is trimmed; the ticked samples are kept in the order given.
    request.deviations = deviations.trimmed();
    return request;
}

std::optional<QString> amendmentReason(const QString& typed) {
    const QString reason = typed.trimmed();
    // A blank or whitespace-only reason gives no value, so an amendment without a reason can be
    // refused.
    if (reason.isEmpty()) return std::nullopt;
    return reason;
}

}  // namespace rad::reports
