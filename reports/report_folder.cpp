/*
 * Gathers what a report needs from a program folder and from the records. folderReportSetup reads
 * the laboratory settings and then the ISO 11929 settings, and returns the first failure as an
 * error. It then attaches a callback that reads a program's ResultsAsNda flag from disk each time
 * it is called. verificationSources collects the journal's report entries and a personnel list,
 * which comes from the server when one is set and the records are online, and otherwise from the
 * sample book.
 */
#include "reports/report_folder.h"

#include "analysis/iso11929_settings.h"
#include "core/binary_io.h"
#include "core/file_io.h"
#include "core/settings_file.h"
#include "records/journal.h"
#include "records/postgres_samples_reader.h"
#include "records/records.h"
#include "samples/sample_book.h"
#include "samples/sample_json.h"

#include <QDir>
#include <QFileInfo>

namespace rad::reports {

bool resultsAsNdaIn(const QString& folder, ProgramKind program) {
    // Any kind other than Morvik reads the Zelvan variant's settings file name.
    const Variant& variant = program == ProgramKind::Morvik ? morvikVariant() : zelvanVariant();
    const QString path = QDir(folder).filePath(variant.settingsFileName);
    if (!QFileInfo::exists(path)) return false;
    const auto bytes = fileio::readAll(path);
    if (!bytes) return false;
    // The layout is searched by name and the first field named ResultsAsNda decides. The field is
    // read as a 16-bit integer at its offset and counts as set only at -1; a read that fails
    // counts as 0, so false.
    for (const SettingsField& f : settingsLayout())
        if (f.name == QLatin1String("ResultsAsNda"))
            return bin::readI16(bytes.value(), f.offset).value_or(0) == -1;
    return false;
}

Result<ReportSetup> folderReportSetup(const QString& folder) {
    ReportSetup setup;
    auto laboratory = readLaboratorySettings(folder);
    if (!laboratory) return laboratory.error();
    setup.laboratory = laboratory.value();
    const iso11929::SettingsRead iso =
        iso11929::readSettings(QDir(folder).filePath(iso11929::settingsFileName()));
    if (iso.problem) return Error{iso11929::describe(*iso.problem, iso11929::windowLanguage())};
    setup.iso = iso.settings;
    // The lambda captures the folder by value, so it stays valid after this function returns;
    // nothing is cached, so each call reads the file again.
    setup.resultsAsNda = [folder](ProgramKind program) { return resultsAsNdaIn(folder, program); };
    return setup;
}

Result<VerificationSources> verificationSources(records::Records& records,
                                                samples::SampleBook& book) {
    VerificationSources sources;
    const records::Reading reading = records.reading();
    if (!reading.reader) return Error{QStringLiteral("the records cannot be read")};
    sources.offline = reading.offline;
    records::JournalQuery query;
    query.kind = records::kindName(records::EntryKind::Report);
    auto journal = reading.reader->journalRows(query);
    if (!journal) return journal.error();
    sources.journal = std::move(journal).value();
    const auto& server = records.server();
    // A configured server is not used while the records are offline, so the personnel then comes
    // from the book.
    if (server && !reading.offline) {
        auto reader = records::PostgresSamplesReader::open(*server);
        if (!reader) return reader.error();
        auto rows = reader.value()->personnel();
        if (!rows) return rows.error();
        for (const records::ServerRecord& row : rows.value()) {
            // Person records whose JSON does not parse are skipped and do not fail the whole call.
            auto person = samples::personFromJson(row.object);
            if (person) sources.personnel.push_back(std::move(person).value());
        }
        return sources;
    }
    auto personnel = book.personnel();
    if (!personnel) return personnel.error();
    sources.personnel = std::move(personnel).value();
    return sources;
}

}  // namespace rad::reports
