#pragma once

// Who may take a step of a test report. Anyone who holds the analyst
// authorisation drafts; the review and the issue belong to others: a
// reviewer, and an approver identified by the signing certificate, each
// holding the authorisation on the day, neither an analyst of any result in
// the report. The analysts are the people (and the login names) of the
// measuring runs and the evaluations of the report's rows in the journal.

#include "samples/sample_book.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

namespace rad::reports {

enum class ReportStep { Draft, Review, Issue };

struct Analysts {
    QSet<QString> users;    // login names of the entries
    QSet<QString> persons;  // the person names the entries carry
    bool contains(const samples::Person& person) const;
};

// Why `person` may not take `step` on `day`; none when they may. `person` is
// empty when the login (`who`: the login name) or the certificate (`who`:
// its fingerprint) names nobody of the personnel list.
std::optional<QString> stepRefusal(ReportStep step, const std::optional<samples::Person>& person,
                                   const QString& who, const Analysts& analysts, const QDate& day);

}  // namespace rad::reports
