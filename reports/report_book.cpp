/*
 * Keeps test reports as records folded from journal entries, and moves each report through draft,
 * review, issue and withdrawal. Each step first rebuilds the current records by replaying all
 * Report entries with foldReports. It then checks the report's state and the acting person, writes
 * a PDF where needed, and appends one journal entry whose details the fold reads back. Drafts
 * gather their content from the sample book, the register's result row and its results file,
 * evaluated under ISO 11929; issuing re-renders that stored content, signs it and places it under
 * a name that is never overwritten. An amendment is a new draft with a "-Z" suffix that replaces
 * the issued original and withdraws it once the amendment is issued.
 */
#include "reports/report_book.h"

#include "analysis/iso11929_row.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "output/results_file.h"
#include "records/journal.h"
#include "records/journal_anchor.h"
#include "records/records.h"
#include "reports/pdf_signature.h"
#include "samples/sample_book.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <unistd.h>

#include <algorithm>
#include <map>

namespace rad::reports {

namespace {

// Position in this array is the ReportState value: reportStateName indexes it by int(state), and
// reportStateFromName returns ReportState(i). These names are what the journal's "State" field
// holds, so renaming or reordering them changes how stored entries fold.
const char* const kStateNames[] = {"draft", "reviewed", "issued", "withdrawn"};

// Wraps a message as an Error so that the Result-returning functions below can return it directly.
Error refused(const QString& text) { return Error{text}; }

// QByteArray::toHex gives lower-case hex. The hashes stored in entries come from this function and
// are compared to it with exact string equality in review and verifyReport.
QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QJsonArray arrayOf(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list) a.append(s);
    return a;
}

// A value that is not an array gives an empty list, and an element that is not a string becomes an
// empty string.
QStringList listOf(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& e : v.toArray()) out << e.toString();
    return out;
}

// A missing or unparsable "local" field yields an invalid QDateTime, which then becomes the
// record's time for that step.
QDateTime localOf(const QJsonObject& payload) {
    return QDateTime::fromString(payload.value(QLatin1String("local")).toString(), Qt::ISODate);
}

// Prefers the entry's "person" and falls back to its "user" when the person is empty.
QString whoOf(const QJsonObject& payload) {
    const QString person = payload.value(QLatin1String("person")).toString();
    return person.isEmpty() ? payload.value(QLatin1String("user")).toString() : person;
}

// Gives "Name, Function", or just the name when the person has no function. This is the text
// written as reviewer and as authoriser.
QString personLine(const samples::Person& p) {
    return p.function.isEmpty() ? p.name : p.name + QStringLiteral(", ") + p.function;
}

// The value of a register cell, when it is a number.
bool hasNumber(const QVariant& v) {
    // Trims the text and turns a decimal comma into a point before parsing, so "1,5" counts as a
    // number. An invalid or null variant never counts.
    if (!v.isValid() || v.isNull()) return false;
    bool ok = false;
    v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

}  // namespace

// Maps the enum straight to its index in kStateNames.
QString reportStateName(ReportState state) { return QLatin1String(kStateNames[int(state)]); }

// The match is exact and case-sensitive. Any other text gives nullopt, which foldReports treats as
// an entry to skip.
std::optional<ReportState> reportStateFromName(const QString& name) {
    for (int i = 0; i < 4; ++i)
        if (name == QLatin1String(kStateNames[i])) return ReportState(i);
    return std::nullopt;
}

// Gives the translated Slovak display name. Withdrawn breaks out of the switch to the final
// return, which also covers any value outside the four cases.
QString reportStateText(ReportState state) {
    switch (state) {
        case ReportState::Draft:
            return QCoreApplication::translate("Reports", "koncept");
        case ReportState::Reviewed:
            return QCoreApplication::translate("Reports", "skontrolovaný");
        case ReportState::Issued:
            return QCoreApplication::translate("Reports", "vydaný");
        case ReportState::Withdrawn:
            break;
    }
    return QCoreApplication::translate("Reports", "stiahnutý");
}

// Issued reports live in the PROTOKOLY subfolder of the records folder, and drafts live one level
// below it, in the next function's folder.
QString reportsFolder(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("PROTOKOLY"));
}
QString draftsFolder(const QString& folder) {
    return QDir(reportsFolder(folder)).filePath(QStringLiteral("koncepty"));
}

// Increments a trailing "-Z<n>" or appends "-Z1": "A-7" gives "A-7-Z1", and "A-7-Z1" gives
// "A-7-Z2". The greedy first group takes everything before the last such suffix. The match is
// case-sensitive, so "a-z1" gives "a-z1-Z1".
QString amendmentId(const QString& id) {
    static const QRegularExpression suffix(QStringLiteral("^(.*)-Z(\\d+)$"));
    const QRegularExpressionMatch m = suffix.match(id);
    if (m.hasMatch())
        return m.captured(1) + QStringLiteral("-Z") + QString::number(m.captured(2).toInt() + 1);
    return id + QStringLiteral("-Z1");
}

// Replays Report entries in time order as a state machine per ID. An ID starts only with a Draft
// entry; after that, only Draft to Draft, Draft to Reviewed, Reviewed to Issued and Issued to
// Withdrawn are taken, and any other entry is ignored. IDs are matched in upper case, while the
// record keeps the spelling of its first draft. Records come out in the order their first drafts
// appear.
std::vector<ReportRecord> foldReports(const std::vector<records::JournalRow>& rows) {
    std::vector<ReportRecord> out;
    std::map<QString, std::size_t> at;  // by ID, upper case
    const QString kind = records::kindName(records::EntryKind::Report);
    std::vector<const records::JournalRow*> ordered;
    for (const records::JournalRow& r : rows)
        if (r.columns.kind == kind) ordered.push_back(&r);
    // stable_sort keeps journal order for entries with equal UTC times, so a draft and a review
    // stamped in the same tick still replay in the order they were appended.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->columns.utc < b->columns.utc; });
    for (const records::JournalRow* r : ordered) {
        const auto payload = records::readPayload(r->payload);
        if (!payload) continue;
        const QJsonObject d = payload->value(QLatin1String("details")).toObject();
        const QString id = d.value(QLatin1String("Report")).toString();
        const auto state = reportStateFromName(d.value(QLatin1String("State")).toString());
        // Entries without an ID, or with an unknown state name, are dropped without error.
        if (id.isEmpty() || !state) continue;
        const QString key = id.toUpper();
        auto found = at.find(key);
        if (found == at.end()) {
            if (*state != ReportState::Draft) continue;  // a report begins as a draft
            found = at.emplace(key, out.size()).first;
            out.push_back({});
            out.back().id = id;
        }
        ReportRecord& rec = out[found->second];
        const QDateTime when = localOf(*payload);
        const QString file = d.value(QLatin1String("File")).toString();
        const QString sha = d.value(QLatin1String("Sha256")).toString();
        // A continue inside this switch moves on to the next entry, so a refused transition leaves
        // the state, file and hash untouched.
        switch (*state) {
            case ReportState::Draft: {
                if (rec.state != ReportState::Draft) continue;  // only a draft is made again
                rec.samples = listOf(d.value(QLatin1String("Samples")));
                rec.customer = d.value(QLatin1String("Customer")).toString();
                // An unknown or missing language code falls back to Slovak.
                rec.language = languageFromCode(d.value(QLatin1String("Language")).toString())
                                   .value_or(ReportLanguage::Slovak);
                rec.replaces = d.value(QLatin1String("Replaces")).toString();
                rec.reason = d.value(QLatin1String("Reason")).toString();
                rec.analysts = listOf(d.value(QLatin1String("Analysts")));
                // When Content does not parse, the record keeps the content of any earlier draft.
                if (auto content = contentFromJson(d.value(QLatin1String("Content")).toObject()))
                    rec.content = std::move(content).value();
                rec.draftedBy = whoOf(*payload);
                rec.drafted = when;
                break;
            }
            case ReportState::Reviewed:
                // A second Reviewed entry is ignored, because by then the record is no longer a
                // draft.
                if (rec.state != ReportState::Draft) continue;
                rec.reviewedBy = whoOf(*payload);
                rec.reviewed = when;
                break;
            case ReportState::Issued:
                if (rec.state != ReportState::Reviewed) continue;
                // The issuer is the Approver name written in the entry, not the entry's person or
                // user.
                rec.issuedBy = d.value(QLatin1String("Approver")).toString();
                rec.issued = when;
                break;
            case ReportState::Withdrawn:
                if (rec.state != ReportState::Issued) continue;
                rec.replacedBy = d.value(QLatin1String("ReplacedBy")).toString();
                rec.withdrawn = when;
                break;
        }
        rec.state = *state;
        // File and hash change only when the entry gives them. A withdrawal entry repeats the
        // issued file and hash, which verifyReport relies on to still find a withdrawn report by
        // its hash.
        if (!file.isEmpty()) rec.file = file;
        if (!sha.isEmpty()) rec.sha256 = sha;
    }
    return out;
}

// Each filter applies only when set. The customer filter is a case-insensitive substring test, and
// both date bounds are inclusive and compared with the date of the latest draft.
bool matches(const ReportRecord& r, const ReportQuery& q) {
    if (q.state && r.state != *q.state) return false;
    if (q.customer && !r.customer.contains(*q.customer, Qt::CaseInsensitive)) return false;
    if (q.from && r.drafted.date() < *q.from) return false;
    if (q.to && r.drafted.date() > *q.to) return false;
    return true;
}

ReportBook::ReportBook(records::Records& records, samples::SampleBook& samples, ReportSetup setup)
    : records_(records), samples_(samples), setup_(std::move(setup)) {}

// Rereads and refolds the whole Report journal on each call. Every step below goes through this or
// through report, so the state each step checks is the one currently in the journal. A missing
// store is refused.
Result<std::vector<ReportRecord>> ReportBook::reports(const ReportQuery& query) {
    records::RecordsStore* store = records_.store();
    if (!store)
        return refused(QCoreApplication::translate("Reports", "Záznamy sa nedajú otvoriť."));
    records::JournalQuery q;
    q.kind = records::kindName(records::EntryKind::Report);
    auto rows = store->journalRows(q);
    if (!rows) return rows.error();
    std::vector<ReportRecord> all = foldReports(rows.value());
    std::vector<ReportRecord> out;
    for (ReportRecord& r : all)
        if (matches(r, query)) out.push_back(std::move(r));
    return out;
}

// The ID is trimmed and compared case-insensitively. An unknown ID yields an empty optional rather
// than an error.
Result<std::optional<ReportRecord>> ReportBook::report(const QString& id) {
    auto all = reports();
    if (!all) return all.error();
    for (ReportRecord& r : all.value())
        if (r.id.compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return std::optional<ReportRecord>(std::move(r));
    return std::optional<ReportRecord>();
}

// The acting person is whoever the sample book lists for the user the records are opened under;
// the result may be empty.
Result<std::optional<samples::Person>> ReportBook::actor() {
    return samples_.personOfUser(records_.seams().origin.user);
}

namespace {

// The row of the register that gives a sample's result: the one with an
// activity measured last.
std::optional<records::RegisterRow> resultRow(const std::vector<records::RegisterRow>& rows) {
    // Rows are scanned in order, and a row whose start equals the best so far replaces it, so
    // among equal starts the later row wins. A start that does not parse counts as an invalid
    // QDateTime.
    std::optional<records::RegisterRow> best;
    QDateTime bestStart;
    for (const records::RegisterRow& r : rows) {
        // Rows whose activity is not a number never count, so a sample with only such rows has no
        // result row.
        if (!hasNumber(r.activity)) continue;
        const QDateTime start = dates::parse(r.start).value_or(QDateTime());
        if (!best || start >= bestStart) {
            best = r;
            bestStart = start;
        }
    }
    return best;
}

// The journal's head as the report states it, in the report's language
// whatever the windows speak: "Záznamy: č. 123 · 9f2c41e0".
QString anchorOf(records::RecordsStore& store, const QString& station, ReportLanguage language) {
    // A failed query or an empty journal gives an empty anchor rather than an error.
    const auto heads = store.journalHeads();
    if (!heads || heads.value().empty()) return {};
    // Falls back to the first head, and takes the last head whose station is this station when
    // there is one.
    const records::JournalHead* head = &heads.value().front();
    for (const auto& h : heads.value())
        if (h.station == station) head = &h;
    // Only the first kAnchorDigits characters of the head hash are shown.
    const QString hash = QString::fromLatin1(head->hash.left(records::kAnchorDigits));
    return language == ReportLanguage::English
               ? QStringLiteral("Records: no. %1 · %2").arg(head->seq).arg(hash)  // not translated
               : QStringLiteral("Záznamy: č. %1 · %2").arg(head->seq).arg(hash);  // not translated
}

}  // namespace

// Collects who measured or evaluated each sample from two sources. The first is the Evaluation
// entries for the exact file, route and row of the sample's result row. The second is the Run
// entries for that file whose details map that route to that row. A sample with no result row is
// skipped, but one with a result row and no such entries refuses the whole call.
Result<Analysts> ReportBook::analystsOf(const QStringList& ids) {
    records::RecordsStore* store = records_.store();
    if (!store)
        return refused(QCoreApplication::translate("Reports", "Záznamy sa nedajú otvoriť."));
    Analysts analysts;
    for (const QString& id : ids) {
        records::RegisterQuery rq;
        rq.sample = id;
        auto rows = store->searchRegister(rq);
        if (!rows) return rows.error();
        const auto row = resultRow(rows.value());
        if (!row) continue;
        bool found = false;
        // Every readable entry adds its user, and adds its person only when that is not empty.
        // found records that at least one entry was taken for this sample.
        const auto take = [&](const records::JournalRow& j) {
            const auto payload = records::readPayload(j.payload);
            if (!payload) return;
            analysts.users.insert(payload->value(QLatin1String("user")).toString());
            const QString person = payload->value(QLatin1String("person")).toString();
            if (!person.isEmpty()) analysts.persons.insert(person);
            found = true;
        };
        records::JournalQuery eq;
        eq.file = row->file;
        eq.kind = records::kindName(records::EntryKind::Evaluation);
        eq.route = row->route;
        eq.row = row->row;
        auto evaluations = store->journalRows(eq);
        if (!evaluations) return evaluations.error();
        for (const auto& j : evaluations.value()) take(j);
        records::JournalQuery rq2;
        rq2.file = row->file;
        rq2.kind = records::kindName(records::EntryKind::Run);
        auto runs = store->journalRows(rq2);
        if (!runs) return runs.error();
        for (const auto& j : runs.value()) {
            const auto payload = records::readPayload(j.payload);
            if (!payload) continue;
            const QJsonObject routes = payload->value(QLatin1String("details"))
                                           .toObject()
                                           .value(QLatin1String("routes"))
                                           .toObject();
            // Routes are keyed by the route number as text, so route 2 is looked up as "2". A
            // missing route or row reads as 0 through toInt.
            if (routes.value(QString::number(row->route))
                    .toObject()
                    .value(QLatin1String("row"))
                    .toInt() == row->row)
                take(j);
        }
        // The refusal says that without knowing who measured or evaluated the sample, it cannot be
        // checked that someone else reviews the report.
        if (!found)
            return refused(QCoreApplication::translate(
                               "Reports",
                               "Záznamy neuvádzajú, kto meral alebo vyhodnotil vzorku %1; "
                               "bez toho sa nedá overiť, že protokol kontroluje iná osoba.")
                               .arg(id));
    }
    return analysts;
}

// Builds the report content and refuses on the first problem found. The problems are: no samples,
// a missing laboratory name or address, no store, a repeated sample, an unknown or unevaluated
// sample, a second customer, or a result row or results file that no longer gives the sample's
// result.
Result<ReportContent> ReportBook::gather(const NewReport& request, const QString& id,
                                         const QString& replaces, const QString& reason) {
    if (request.samples.isEmpty())
        return refused(
            QCoreApplication::translate("Reports", "Protokol musí obsahovať aspoň jednu vzorku."));
    if (setup_.laboratory.laboratory.name.trimmed().isEmpty() ||
        setup_.laboratory.laboratory.address.trimmed().isEmpty())
        return refused(QCoreApplication::translate(
                           "Reports",
                           "Súbor %1 v priečinku programu neuvádza názov (name) a adresu (address) "
                           "laboratória; protokol ich musí obsahovať.")
                           .arg(laboratorySettingsFileName()));
    records::RecordsStore* store = records_.store();
    if (!store)
        return refused(QCoreApplication::translate("Reports", "Záznamy sa nedajú otvoriť."));
    auto customers = samples_.customers();
    if (!customers) return customers.error();

    ReportContent c;
    c.id = id;
    c.language = request.language;
    c.laboratory = setup_.laboratory.laboratory;
    c.deviations = request.deviations.trimmed();
    c.conformityAsked = request.conformity;
    c.rule = setup_.laboratory.rule;
    c.drafted = records_.seams().localNow().date();
    c.replaces = replaces;
    c.reason = reason;
    std::optional<std::int64_t> customer;
    QStringList seen;
    for (const QString& raw : request.samples) {
        const QString sampleId = raw.trimmed();
        // Duplicates are found case-insensitively after trimming, so " s1" and "S1" count as the
        // same sample.
        if (seen.contains(sampleId, Qt::CaseInsensitive))
            return refused(
                QCoreApplication::translate("Reports", "Vzorka %1 je v protokole dvakrát.")
                    .arg(sampleId));
        seen << sampleId;
        auto found = samples_.sample(sampleId);
        if (!found) return found.error();
        if (!found.value())
            return refused(
                QCoreApplication::translate("Reports", "Vzorka %1 nie je v zázname príjmu.")
                    .arg(sampleId));
        const samples::Sample& s = *found.value();
        // A sample already reported is allowed only when this report replaces another one. This is
        // how an amendment can carry the original's samples.
        const bool allowed = s.state == samples::SampleState::Evaluated ||
                             (!replaces.isEmpty() && s.state == samples::SampleState::Reported);
        if (!allowed)
            return refused(QCoreApplication::translate(
                               "Reports",
                               "Vzorka %1 nie je vyhodnotená (stav: %2); do protokolu patria len "
                               "vyhodnotené vzorky.")
                               .arg(s.id, samples::stateText(s.state)));
        // The first sample fixes the customer; any later sample with a different customer ID
        // refuses the report.
        if (customer && *customer != s.customer)
            return refused(
                QCoreApplication::translate(
                    "Reports", "Vzorky protokolu musia byť jedného zákazníka; vzorka %1 je iného.")
                    .arg(s.id));
        customer = s.customer;

        records::RegisterQuery rq;
        rq.sample = s.id;
        auto rows = store->searchRegister(rq);
        if (!rows) return rows.error();
        const auto row = resultRow(rows.value());
        if (!row)
            return refused(QCoreApplication::translate(
                               "Reports", "Vzorka %1 nemá v registri výsledok s aktivitou.")
                               .arg(s.id));
        auto bytes = fileio::readAll(row->file);
        if (!bytes)
            return refused(QCoreApplication::translate(
                               "Reports", "Súbor výsledkov %1 vzorky %2 sa nedá prečítať: %3")
                               .arg(row->file, s.id, bytes.error().message));
        auto contents = parseResultsFile(bytes.value());
        if (!contents)
            return refused(QCoreApplication::translate(
                               "Reports", "Súbor výsledkov %1 vzorky %2 sa nedá prečítať: %3")
                               .arg(row->file, s.id, contents.error().message));
        // The program named in the results file wins. When the file names none, Ra226 samples are
        // read as Morvik and every other determination as Zelvan.
        const ProgramKind program =
            resultsFileProgram(contents.value())
                .value_or(s.determination == samples::Determination::Ra226 ? ProgramKind::Morvik
                                                                           : ProgramKind::Zelvan);
        // Route and row are 1-based indexes into routes and their rows, so route 2, row 5 reads
        // routes[1][4]. Out-of-range values are refused here instead of being used as indexes.
        if (row->route < 1 || row->route > 2 || row->row < 1 ||
            row->row > contents.value().rowCount)
            return refused(QCoreApplication::translate(
                               "Reports", "Súbor výsledkov %1 už nemá riadok vzorky %2.")
                               .arg(row->file, s.id));
        // A fresh table receives only this row's cells, copied from column 1 up to kColumns.
        RouteTable table(row->route);
        table.setRowCount(contents.value().rowCount);
        const ResultsRow& cells =
            contents.value().routes[std::size_t(row->route - 1)][std::size_t(row->row - 1)];
        for (int col = 1; col < RouteTable::kColumns; ++col)
            table.setCell(row->row, col, cells[std::size_t(col)]);
        // The SampleNo cell must still name this sample, so a results file whose row now holds
        // another sample is refused.
        if (table.cell(row->row, SampleNo).trimmed().compare(s.id, Qt::CaseInsensitive) != 0)
            return refused(QCoreApplication::translate(
                               "Reports", "Súbor výsledkov %1 už nemá riadok vzorky %2.")
                               .arg(row->file, s.id));
        const iso11929::RowEvaluation e =
            iso11929::evaluateRow(table, row->row, program, setup_.iso);
        if (!e.results)
            return refused(
                QCoreApplication::translate(
                    "Reports", "Výsledok vzorky %1 sa nedá vyhodnotiť podľa ISO 11929: %2")
                    .arg(s.id, e.problem
                                   ? iso11929::describe(*e.problem, iso11929::windowLanguage())
                                   : QString()));
        const iso11929::Results& r = *e.results;
        // A missing detection limit is passed on as 0.
        MeasuredResult measured{r.value, r.uncertainty, r.decisionThreshold,
                                r.detectionLimit.value_or(0)};
        // The result is stated as a limit only when three things hold: the evaluation gave a
        // detection limit, the resultsAsNda callback is set, and it answers true for this program.
        const bool asLimit =
            r.detectionLimit.has_value() && setup_.resultsAsNda && setup_.resultsAsNda(program);
        auto statement = stateResult(measured, setup_.laboratory.coverage, asLimit);
        if (!statement) return refused(s.id + QStringLiteral(": ") + statement.error().message);

        ReportSample rs;
        rs.id = s.id;
        rs.description = s.point;
        rs.reference = s.reference;
        rs.condition = s.condition;
        rs.sampled = s.sampled;
        rs.received = s.received;
        rs.determination = samples::determinationName(s.determination);
        rs.method = setup_.laboratory.methodOf(rs.determination);
        rs.measured = dates::parse(row->start).value_or(QDateTime());
        rs.statement = statement.value();
        rs.decisionThreshold = r.decisionThreshold;
        rs.detectionLimit = r.detectionLimit;
        // Conformity is judged only when the request asks for it. It is judged against the
        // laboratory's limit for the determination, under the laboratory's decision rule.
        if (request.conformity) {
            auto judged = judgeConformity(rs.statement, setup_.laboratory.limitOf(rs.determination),
                                          setup_.laboratory.rule);
            if (!judged) return judged.error();
            rs.conformity = judged.value();
        }
        c.samples.push_back(rs);
    }
    // The customer block is copied from the sample book's matching customer. When none matches, it
    // stays default.
    for (const samples::Customer& cu : customers.value())
        if (customer && cu.id == *customer)
            c.customer = {cu.name, cu.address, cu.contact, cu.email, cu.phone};
    // Adds one limit line per distinct determination, in the order the samples first show it.
    if (request.conformity) {
        QStringList determinations;
        for (const ReportSample& s : c.samples)
            if (!determinations.contains(s.determination)) determinations << s.determination;
        for (const QString& d : determinations)
            c.limits.push_back(
                {d, setup_.laboratory.limitOf(d), setup_.laboratory.referenceIn(request.language)});
    }
    c.anchor = anchorOf(*store, records_.seams().origin.station, request.language);
    return c;
}

// IDs take the form "<station>-P-<year>-NNNN", or "P-<year>-NNNN" without a station, with the year
// taken from local time so numbering restarts each year. Only the leading digits after the prefix
// count, so "B-P-<year>-0012-Z1" counts as 12; with that as the highest, the next ID is
// "B-P-<year>-0013". Numbers are padded to four digits, and longer numbers are kept whole.
Result<QString> ReportBook::nextId() {
    auto all = reports();
    if (!all) return all.error();
    const int year = records_.seams().localNow().date().year();
    const QString station = records_.seams().origin.station;
    const QString prefix = (station.isEmpty() ? QString() : station + QLatin1Char('-')) +
                           QStringLiteral("P-%1-").arg(year);
    int last = 0;
    static const QRegularExpression number(QStringLiteral("^(\\d+)"));
    for (const ReportRecord& r : all.value()) {
        if (!r.id.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const auto m = number.match(r.id.mid(prefix.size()));
        if (m.hasMatch()) last = std::max(last, m.captured(1).toInt());
    }
    return prefix + QString::number(last + 1).rightJustified(4, QLatin1Char('0'));
}

Result<ReportRecord> ReportBook::writeDraft(const NewReport& request, const QString& id,
                                            const QString& replaces, const QString& reason) {
    // The draft step is checked against the acting person and user before anything else is read.
    auto person = actor();
    if (!person) return person.error();
    const QDate today = records_.seams().localNow().date();
    if (auto no =
            stepRefusal(ReportStep::Draft, person.value(), records_.seams().origin.user, {}, today))
        return refused(*no);
    // A sample belongs to one open report at a time.
    auto all = reports();
    if (!all) return all.error();
    for (const ReportRecord& r : all.value()) {
        // The report's own ID is skipped, so a remake does not collide with itself.
        if (r.id.compare(id, Qt::CaseInsensitive) == 0) continue;
        if (r.state == ReportState::Withdrawn) continue;
        // Withdrawn reports, and the issued report this one replaces, do not hold their samples.
        // Drafts, reviewed reports and other issued reports do.
        if (r.state == ReportState::Issued && r.id.compare(replaces, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& s : request.samples)
            if (r.samples.contains(s.trimmed(), Qt::CaseInsensitive))
                return refused(
                    QCoreApplication::translate("Reports", "Vzorka %1 už je v protokole %2 (%3).")
                        .arg(s.trimmed(), r.id, reportStateText(r.state)));
    }
    auto content = gather(request, id, replaces, reason);
    if (!content) return content.error();
    QStringList ids;
    for (const ReportSample& s : content.value().samples) ids << s.id;
    // The analysts found here are stored in the draft entry. Review and issue add these to the
    // analysts they look up again.
    auto analysts = analystsOf(ids);
    if (!analysts) return analysts.error();
    // Rendering is a callback from the setup; without one, no draft can be made.
    if (!setup_.render)
        return refused(QCoreApplication::translate(
            "Reports", "Protokol sa nedá vytvoriť: chýba jeho zostavenie."));
    auto pdf = setup_.render(content.value());
    if (!pdf) return pdf.error();
    const QString folder = draftsFolder(records_.folder());
    if (!QDir().mkpath(folder))
        return refused(QCoreApplication::translate("Reports", "Priečinok %1 sa nedá vytvoriť.")
                           .arg(QDir::toNativeSeparators(folder)));
    // The draft PDF is named after the report ID, so a remake writes over the earlier draft file.
    // The entry records this path and its hash.
    const QString file = records::journalPath(QDir(folder).filePath(id + QStringLiteral(".pdf")));
    if (Status written = fileio::writeAtomically(file, pdf.value()); !written)
        return written.error();
    // The analyst users come from a set and are sorted, so the entry lists them in a fixed order.
    QStringList users(analysts.value().users.begin(), analysts.value().users.end());
    users.sort();
    const QJsonObject details{{QStringLiteral("Report"), id},
                              {QStringLiteral("State"), reportStateName(ReportState::Draft)},
                              {QStringLiteral("Samples"), arrayOf(ids)},
                              {QStringLiteral("Customer"), content.value().customer.name},
                              {QStringLiteral("Language"), languageCode(request.language)},
                              {QStringLiteral("File"), file},
                              {QStringLiteral("Sha256"), sha256Hex(pdf.value())},
                              {QStringLiteral("Replaces"), replaces},
                              {QStringLiteral("Reason"), reason},
                              {QStringLiteral("Analysts"), arrayOf(users)},
                              {QStringLiteral("Content"), contentToJson(content.value())}};
    // The Draft entry is journalled against the PDF path, with route and row 0.
    auto journaled = records_.journal({records::EntryKind::Report, {file, 0, 0}, details});
    if (!journaled) return journaled.error();
    // The report is read back through the fold. If the read-back finds no report with this ID, the
    // call is refused instead of reporting success.
    auto made = report(id);
    if (!made) return made.error();
    if (!made.value())
        return refused(
            QCoreApplication::translate("Reports", "Protokol %1 sa nezapísal do záznamov.")
                .arg(id));
    return *made.value();
}

// Fetches a report and refuses unless it is in the given state. otherwise is the untranslated
// source text, translated here, with %1 as the report ID and %2 as its current state text. Callers
// mark it with QT_TRANSLATE_NOOP so it can still be extracted for translation.
Result<ReportRecord> ReportBook::inState(const QString& id, ReportState state,
                                         const char* otherwise) {
    auto found = report(id);
    if (!found) return found.error();
    if (!found.value())
        return refused(QCoreApplication::translate("Reports", "Protokol %1 neexistuje.").arg(id));
    if (found.value()->state != state)
        return refused(QCoreApplication::translate("Reports", otherwise)
                           .arg(found.value()->id, reportStateText(found.value()->state)));
    return *found.value();
}

// A new report takes the next free ID and replaces nothing.
Result<ReportRecord> ReportBook::make(const NewReport& request) {
    auto id = nextId();
    if (!id) return id.error();
    return writeDraft(request, id.value(), {}, {});
}

// Only a draft can be remade. It keeps its ID, what it replaces and the reason, while samples and
// options come from the new request.
Result<ReportRecord> ReportBook::remake(const QString& id, const NewReport& request) {
    const auto found = inState(
        id, ReportState::Draft,
        QT_TRANSLATE_NOOP("Reports", "Protokol %1 je %2; znovu sa dá zostaviť len koncept."));
    if (!found) return found.error();
    const ReportRecord& r = found.value();
    return writeDraft(request, r.id, r.replaces, r.reason);
}

Result<ReportRecord> ReportBook::review(const QString& id) {
    const auto found =
        inState(id, ReportState::Draft,
                QT_TRANSLATE_NOOP("Reports", "Protokol %1 je %2; skontrolovať sa dá len koncept."));
    if (!found) return found.error();
    const ReportRecord& r = found.value();
    auto person = actor();
    if (!person) return person.error();
    // Analysts are looked up again from the register and journal and joined with those the draft
    // entry recorded. The step check receives them all.
    auto analysts = analystsOf(r.samples);
    if (!analysts) return analysts.error();
    for (const QString& u : r.analysts) analysts.value().users.insert(u);
    const QDate today = records_.seams().localNow().date();
    if (auto no = stepRefusal(ReportStep::Review, person.value(), records_.seams().origin.user,
                              analysts.value(), today))
        return refused(*no);
    // What the reviewer saw must be what the draft's entry names.
    auto bytes = fileio::readAll(r.file);
    if (!bytes) return bytes.error();
    // Both sides are hex from sha256Hex, so any change to the draft file's bytes since it was
    // written refuses the review.
    if (sha256Hex(bytes.value()) != r.sha256)
        return refused(
            QCoreApplication::translate(
                "Reports", "Súbor konceptu %1 sa od zostavenia zmenil; zostavte koncept znova.")
                .arg(QDir::toNativeSeparators(r.file)));
    // The Reviewer line written here is read back by issue as the issued report's reviewer.
    const QJsonObject details{{QStringLiteral("Report"), r.id},
                              {QStringLiteral("State"), reportStateName(ReportState::Reviewed)},
                              {QStringLiteral("Samples"), arrayOf(r.samples)},
                              {QStringLiteral("File"), r.file},
                              {QStringLiteral("Sha256"), r.sha256},
                              {QStringLiteral("Reviewer"), personLine(*person.value())}};
    auto journaled = records_.journal({records::EntryKind::Report, {r.file, 0, 0}, details});
    if (!journaled) return journaled.error();
    auto done = report(r.id);
    if (!done) return done.error();
    return *done.value();
}

namespace {

// Places `bytes` as `path` only when no file of that name is there: written
// beside it first, then linked in, so that no reader ever sees half a report
// and an issued report is never replaced.
Status placeNew(const QString& path, const QByteArray& bytes) {
    if (QFileInfo::exists(path))
        return Error{QCoreApplication::translate("Reports",
                                                 "Súbor %1 už existuje; vydaný protokol sa "
                                                 "neprepisuje.")
                         .arg(QDir::toNativeSeparators(path))};
    // The temporary file sits beside the target so that it is on the same filesystem, which a hard
    // link needs.
    const QString temporary = path + QStringLiteral(".novy");
    if (Status written = fileio::writeAtomically(temporary, bytes); !written) return written;
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    // POSIX link fails when the target name exists, so even a file that appears after the check
    // above is not overwritten. On success, the target is a second name for the fully written
    // data.
    const int linked = ::link(from.constData(), to.constData());
    // The temporary name is removed whether or not the link worked; a linked target keeps the
    // data.
    QFile::remove(temporary);
    if (linked != 0)
        return Error{QCoreApplication::translate("Reports", "Súbor %1 sa nedá zapísať.")
                         .arg(QDir::toNativeSeparators(path))};
    return Ok{};
}

}  // namespace

// Issues a reviewed report. It finds the approver by the signing key's certificate hash and checks
// the step. It then re-renders the stored draft content with the issue date, authoriser, current
// journal anchor and reviewer, signs it, places it without overwriting and journals an Issued
// entry. After that it withdraws the report this one replaces and marks the samples reported.
Result<ReportRecord> ReportBook::issue(const QString& id, const SigningKey& key) {
    const auto found = inState(
        id, ReportState::Reviewed,
        QT_TRANSLATE_NOOP("Reports", "Protokol %1 je %2; vydať sa dá len skontrolovaný protokol."));
    if (!found) return found.error();
    const ReportRecord& r = found.value();
    auto personnel = samples_.personnel();
    if (!personnel) return personnel.error();
    std::optional<samples::Person> approver;
    // People with no certificate hash are never matched. If several people share the key's hash,
    // the last one wins.
    for (const samples::Person& p : personnel.value())
        if (!p.certificateSha256.isEmpty() &&
            p.certificateSha256.compare(key.certificateSha256(), Qt::CaseInsensitive) == 0)
            approver = p;
    auto analysts = analystsOf(r.samples);
    if (!analysts) return analysts.error();
    for (const QString& u : r.analysts) analysts.value().users.insert(u);
    const QDateTime now = records_.seams().localNow();
    if (auto no = stepRefusal(ReportStep::Issue, approver, key.certificateSha256(),
                              analysts.value(), now.date()))
        return refused(*no);

    // The issued PDF is rendered again from the content the draft entry stored, not copied from
    // the draft file.
    ReportContent content = r.content;
    content.issued = now.date();
    content.authorisedBy = personLine(*approver);
    // The issued report names the journal as it stands at its issue.
    content.anchor = anchorOf(*records_.store(), records_.seams().origin.station, r.language);
    // The reviewer as the review entry names them.
    {
        records::JournalQuery q;
        q.kind = records::kindName(records::EntryKind::Report);
        auto rows = records_.store()->journalRows(q);
        if (!rows) return rows.error();
        // Every Reviewed entry for this exact ID is read, and the last one's Reviewer is kept. The
        // ID comparison here is case-sensitive.
        for (const auto& j : rows.value()) {
            const auto payload = records::readPayload(j.payload);
            if (!payload) continue;
            const QJsonObject d = payload->value(QLatin1String("details")).toObject();
            if (d.value(QLatin1String("Report")).toString() == r.id &&
                d.value(QLatin1String("State")).toString() ==
                    reportStateName(ReportState::Reviewed))
                content.reviewedBy = d.value(QLatin1String("Reviewer")).toString();
        }
    }
    auto pdf = setup_.render(content);
    if (!pdf) return pdf.error();
    SigningDetails signing;
    signing.time = records_.seams().utcNow();
    // The signature reason follows the report's language and ends with the report ID.
    signing.reason = QStringLiteral("%1 %2").arg(
        r.language == ReportLanguage::English
            ? QStringLiteral("Issue of test report")
            : QStringLiteral("Vydanie protokolu o skúške"),  // not translated
        r.id);
    signing.location = setup_.laboratory.laboratory.name;
    auto signedPdf = signPdf(pdf.value(), key, signing);
    if (!signedPdf) return signedPdf.error();

    const QString folder = reportsFolder(records_.folder());
    if (!QDir().mkpath(folder))
        return refused(QCoreApplication::translate("Reports", "Priečinok %1 sa nedá vytvoriť.")
                           .arg(QDir::toNativeSeparators(folder)));
    const QString file = records::journalPath(QDir(folder).filePath(r.id + QStringLiteral(".pdf")));
    // The issued file goes into the reports folder under the report ID. A file already at that
    // name refuses the issue.
    if (Status placed = placeNew(file, signedPdf.value()); !placed) return placed.error();
    const QString sha = sha256Hex(signedPdf.value());
    const QJsonObject details{{QStringLiteral("Report"), r.id},
                              {QStringLiteral("State"), reportStateName(ReportState::Issued)},
                              {QStringLiteral("Samples"), arrayOf(r.samples)},
                              {QStringLiteral("File"), file},
                              {QStringLiteral("Sha256"), sha},
                              {QStringLiteral("Approver"), approver->name},
                              {QStringLiteral("Certificate"), key.certificateSha256()},
                              {QStringLiteral("Replaces"), r.replaces}};
    auto journaled = records_.journal({records::EntryKind::Report, {file, 0, 0}, details});
    if (!journaled) {
        // Never issued: the file goes with the step that failed.
        QFile::remove(file);
        return journaled.error();
    }
    if (!r.replaces.isEmpty()) {
        auto old = report(r.replaces);
        // The original is withdrawn only if it is still found as issued. An error while looking it
        // up skips the withdrawal without failing the issue.
        if (old && old.value() && old.value()->state == ReportState::Issued) {
            const QJsonObject withdrawn{
                {QStringLiteral("Report"), old.value()->id},
                {QStringLiteral("State"), reportStateName(ReportState::Withdrawn)},
                {QStringLiteral("Samples"), arrayOf(old.value()->samples)},
                {QStringLiteral("File"), old.value()->file},
                {QStringLiteral("Sha256"), old.value()->sha256},
                {QStringLiteral("ReplacedBy"), r.id},
                {QStringLiteral("Reason"), r.reason}};
            auto w = records_.journal(
                {records::EntryKind::Report, {old.value()->file, 0, 0}, withdrawn});
            // By this point the new report's Issued entry is already in the journal, so a failure
            // here returns an error while the new report stays issued.
            if (!w) return w.error();
        }
    }
    // Samples are marked reported last, after the journal entries are written.
    if (Status moved = samples_.markReported(r.samples); !moved) return moved.error();
    auto done = report(r.id);
    if (!done) return done.error();
    return *done.value();
}

// Amends an issued report by drafting a new report with the next "-Z" ID that replaces it. The
// draft takes the original's samples, language and conformity choice, and takes the new deviations
// when given, or else the old ones. The reason is required and trimmed. The draft then goes
// through review and issue like any other.
Result<ReportRecord> ReportBook::amend(const QString& id, const QString& reason,
                                       const QString& deviations) {
    if (reason.trimmed().isEmpty())
        return refused(QCoreApplication::translate("Reports", "Uveďte dôvod zmeny protokolu."));
    const auto found = inState(
        id, ReportState::Issued,
        QT_TRANSLATE_NOOP("Reports", "Protokol %1 je %2; zmeniť sa dá len vydaný protokol."));
    if (!found) return found.error();
    const ReportRecord& r = found.value();
    const QString newId = amendmentId(r.id);
    auto existing = report(newId);
    if (!existing) return existing.error();
    // If the next "-Z" ID already exists in any state, the amendment is refused.
    if (existing.value())
        return refused(QCoreApplication::translate("Reports", "Protokol %1 už má zmenu %2 (%3).")
                           .arg(r.id, newId, reportStateText(existing.value()->state)));
    NewReport request;
    request.samples = r.samples;
    request.language = r.language;
    request.conformity = r.content.conformityAsked;
    request.deviations = deviations.isEmpty() ? r.content.deviations : deviations;
    return writeDraft(request, newId, r.id, reason.trimmed());
}

// Checks a signed PDF against a journal and a personnel list, without a ReportBook. The signature
// must be valid and cover the whole file, and the file's SHA-256 must be the hash of an issued or
// withdrawn report. The signer's certificate must belong to someone holding the approver role on
// the signing day. Messages are plain English and are not translated.
Result<Verification> verifyReport(const QByteArray& pdf,
                                  const std::vector<records::JournalRow>& journal,
                                  const std::vector<samples::Person>& personnel) {
    auto check = checkPdfSignature(pdf);
    if (!check) return Error{QStringLiteral("no signature: ") + check.error().message};
    if (!check.value().valid)
        return Error{QStringLiteral("the signature is not valid: ") + check.value().problem};
    if (!check.value().wholeFile)
        return Error{QStringLiteral("the signature does not cover the whole file: ") +
                     check.value().problem};
    const QString sha = sha256Hex(pdf);
    const std::vector<ReportRecord> reports = foldReports(journal);
    const ReportRecord* issued = nullptr;
    for (const ReportRecord& r : reports) {
        // Only issued and withdrawn reports are considered. If more than one has this hash, the
        // last in fold order wins.
        if (r.state != ReportState::Issued && r.state != ReportState::Withdrawn) continue;
        // The issued entry named this file's hash; a withdrawal keeps it.
        if (r.sha256 == sha) issued = &r;
    }
    if (!issued)
        return Error{QStringLiteral("the journal holds no issued report with SHA-256 %1").arg(sha)};
    // A withdrawn report fails verification, and the message names its replacement when the
    // withdrawal gave one.
    if (issued->state == ReportState::Withdrawn)
        return Error{
            QStringLiteral("report %1 was withdrawn%2")
                .arg(issued->id, issued->replacedBy.isEmpty()
                                     ? QString()
                                     : QStringLiteral(", replaced by ") + issued->replacedBy)};
    // The signing time in the signature is used when valid, otherwise the journal's issue time.
    // The role check uses its local date.
    const QDateTime signedAt =
        check.value().signingTime.isValid() ? check.value().signingTime : issued->issued;
    const QDate day = signedAt.toLocalTime().date();
    const samples::Person* signer = nullptr;
    // Certificate hashes are compared case-insensitively, and the last matching person wins.
    for (const samples::Person& p : personnel)
        if (p.certificateSha256.compare(check.value().certificateSha256, Qt::CaseInsensitive) == 0)
            signer = &p;
    if (!signer)
        return Error{QStringLiteral("the signer's certificate (SHA-256 %1) is not in the personnel "
                                    "list")
                         .arg(check.value().certificateSha256)};
    if (!signer->holds(samples::Role::Approver, day))
        return Error{QStringLiteral("%1 was not an approver on %2")
                         .arg(signer->name, day.toString(Qt::ISODate))};
    // Returns the report ID, the file hash, the signer's name and the signing time used for the
    // role check.
    return Verification{issued->id, sha, signer->name, signedAt};
}

}  // namespace rad::reports
