#pragma once

// The test reports of a program folder. A report covers evaluated samples of
// one customer; its life is
//   draft -> reviewed -> issued -> (withdrawn, when an amendment is issued)
// and every step is a journal entry of kind "report" naming the report, its
// samples and the SHA-256 of its PDF at that step. The reports list is read
// back from those entries alone, so a server's copy of the journal tells the
// same story as the folder.
//
// Files: a draft is PROTOKOLY/koncepty/ID.pdf (made again with the draft);
// an issued report is PROTOKOLY/ID.pdf, signed, and never overwritten. An
// issued report is never changed: a correction is an amendment "ID-Z1" that
// names the report it replaces and why; issuing it withdraws the old one.

#include "analysis/iso11929_settings.h"
#include "core/result.h"
#include "core/variant.h"
#include "records/records_store.h"
#include "reports/laboratory_settings.h"
#include "reports/report_content.h"
#include "reports/two_person_rule.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rad::records {
class Records;
}
namespace rad::samples {
class SampleBook;
}

namespace rad::reports {

class SigningKey;

enum class ReportState { Draft, Reviewed, Issued, Withdrawn };
// "draft", "reviewed", "issued", "withdrawn": the journal's and radtool's names.
QString reportStateName(ReportState state);
std::optional<ReportState> reportStateFromName(const QString& name);
// As a person reads it, through the catalogue ("koncept", ...).
QString reportStateText(ReportState state);

struct ReportRecord {
    QString id;
    ReportState state = ReportState::Draft;
    QStringList samples;
    QString customer;  // the customer's name
    ReportLanguage language = ReportLanguage::Slovak;
    QString file;    // the draft's file, the issued file once issued
    QString sha256;  // of `file` at the last step
    QString replaces;
    QString replacedBy;
    QString reason;
    QString draftedBy, reviewedBy, issuedBy;  // person names, else login names
    QDateTime drafted, reviewed, issued, withdrawn;  // naive local
    ReportContent content;  // of the last draft
    QStringList analysts;   // login names of the results' runs and evaluations
};

struct ReportQuery {
    std::optional<ReportState> state;
    std::optional<QString> customer;  // any part of the name, ignoring case
    std::optional<QDate> from;        // drafted on or after
    std::optional<QDate> to;          // drafted on or before
};

// The reports the journal's "report" entries tell of, in the order they
// were first drafted. `rows` are journal rows of any kinds.
std::vector<ReportRecord> foldReports(const std::vector<records::JournalRow>& rows);
bool matches(const ReportRecord& report, const ReportQuery& query);

struct NewReport {
    QStringList samples;
    ReportLanguage language = ReportLanguage::Slovak;
    bool conformity = false;  // the customer asked for a statement of conformity
    QString deviations;       // from the method; empty: none
};

// What the book takes from its program.
struct ReportSetup {
    LaboratorySettings laboratory;
    iso11929::Settings iso;
    // The folder's `ResultsAsNda` of the program a results file belongs to.
    std::function<bool(ProgramKind)> resultsAsNda;
    // The report's PDF/A (reports/report_pdf_ui.h in the programs and radtool).
    std::function<Result<QByteArray>(const ReportContent&)> render;
};

// "PROTOKOLY" and its drafts' folder "PROTOKOLY/koncepty" in `folder`.
QString reportsFolder(const QString& folder);
QString draftsFolder(const QString& folder);

// The amendment's ID: "P-2026-0001" -> "P-2026-0001-Z1", "…-Z1" -> "…-Z2".
QString amendmentId(const QString& id);

class ReportBook {
public:
    ReportBook(records::Records& records, samples::SampleBook& samples, ReportSetup setup);

    Result<std::vector<ReportRecord>> reports(const ReportQuery& query = {});
    Result<std::optional<ReportRecord>> report(const QString& id);

    // A new draft from evaluated samples of one customer; the user must be
    // an analyst of the personnel list.
    Result<ReportRecord> make(const NewReport& request);
    // The draft made again from the results as they are now, with these
    // options; only before it is reviewed.
    Result<ReportRecord> remake(const QString& id, const NewReport& request);
    // The draft as its file stands, reviewed by the user.
    Result<ReportRecord> review(const QString& id);
    // The reviewed report issued: rendered with the date of issue, signed
    // with `key`, kept in PROTOKOLY/, its samples "reported"; an amendment
    // withdraws the report it replaces.
    Result<ReportRecord> issue(const QString& id, const SigningKey& key);
    // A new draft that will replace the issued report `id`.
    Result<ReportRecord> amend(const QString& id, const QString& reason,
                               const QString& deviations = {});

    // The login names and persons of the runs and evaluations of the rows
    // that give these samples' results.
    Result<Analysts> analystsOf(const QStringList& samples);

private:
    Result<ReportContent> gather(const NewReport& request, const QString& id,
                                 const QString& replaces, const QString& reason);
    Result<ReportRecord> writeDraft(const NewReport& request, const QString& id,
                                    const QString& replaces, const QString& reason);
    Result<std::optional<samples::Person>> actor();
    // The report `id` when it is in `state`; else refused with `otherwise`
    // (%1 the report, %2 its state).
    Result<ReportRecord> inState(const QString& id, ReportState state, const char* otherwise);
    Result<QString> nextId();

    records::Records& records_;
    samples::SampleBook& samples_;
    ReportSetup setup_;
};

// What `radtool report verify` finds of a report file.
struct Verification {
    QString id;
    QString sha256;
    QString signer;  // the approver's name
    QDateTime signedAt;  // UTC
};

// The file holds a valid signature over the whole file, by a certificate the
// personnel list gives to an approver valid on the day of signing, and the
// journal (`journal`: the rows of every station the records read) holds an
// "issued" entry with the file's SHA-256 for a report not withdrawn.
// Otherwise an error with the reason, in English.
Result<Verification> verifyReport(const QByteArray& pdf,
                                  const std::vector<records::JournalRow>& journal,
                                  const std::vector<samples::Person>& personnel);

}  // namespace rad::reports
