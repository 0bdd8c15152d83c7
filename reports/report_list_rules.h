#pragma once

// The decisions of the test reports' windows, kept out of them: the query
// the list's filter fields make, the texts of a report's row, what the
// buttons may do with the selected report for the person at the desk, and
// how the new-report dialog reads what was ticked.

#include "reports/report_book.h"
#include "samples/sample_book.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rad::reports {

// Every state in the order of a report's life; the filter's pick list offers them so.
const std::vector<ReportState>& allReportStates();

// The filter fields of the reports list as they stand.
struct ReportFilter {
    std::optional<ReportState> state;  // none: every state
    QString customer;                  // any part of the name
    std::optional<QDate> from;
    std::optional<QDate> to;
};
// The book's query: a blank customer asks for none, the text is trimmed, and
// days given the wrong way round are put in order.
ReportQuery queryFor(const ReportFilter& filter);

// The columns of the reports list.
enum ReportColumn {
    IdColumn,
    StateColumn,
    CustomerColumn,
    SamplesColumn,
    DraftedByColumn,
    ReviewedByColumn,
    IssuedByColumn,
    DateColumn,
    ReplacementColumn,
    ReportColumnCount
};
QStringList reportColumnHeaders();
// The cells of a report's row, one per column, translated where they are words.
QStringList reportRowTexts(const ReportRecord& report);
// The day the list shows: the issue once issued, the last draft before.
QDateTime reportShownDate(const ReportRecord& report);

// What the person at the desk may do on `day`, by the authorisations of the
// personnel list (none: the login names nobody there).
struct DeskRoles {
    bool analyst = false;
    bool reviewer = false;
    bool approver = false;
};
DeskRoles deskRoles(const std::optional<samples::Person>& person, const QDate& day);

// What the buttons may do with the selected report (none selected: only a
// new one). The book decides the rest (self-review, the certificate, the
// samples); the buttons only keep out what can never succeed.
struct ReportActions {
    bool make = false;     // "Nový protokol": an analyst
    bool preview = false;  // any report with a file
    bool remake = false;   // an analyst, a draft
    bool review = false;   // a reviewer, a draft
    bool issue = false;    // an approver, a reviewed report
    bool amend = false;    // an analyst, an issued report
    friend bool operator==(const ReportActions&, const ReportActions&) = default;
};
ReportActions reportActionsFor(const ReportRecord* selected, const DeskRoles& roles);

// A line of the new-report dialog: an evaluated sample and its customer.
struct OfferedSample {
    QString id;
    QString customer;  // the customer's name
    QString point;
};
// The samples offered, with their customers' names, in ID order.
std::vector<OfferedSample> offeredSamples(const std::vector<samples::Sample>& samples,
                                          const std::vector<samples::Customer>& customers);

// The request of the dialog: the ticked samples as given, the deviations
// trimmed (blank: none).
NewReport newReportOf(const QStringList& ticked, ReportLanguage language, bool conformity,
                      const QString& deviations);

// The reason of an amendment as typed: trimmed; none when blank.
std::optional<QString> amendmentReason(const QString& typed);

}  // namespace rad::reports
