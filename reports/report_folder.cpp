#include "reports/report_folder.h"

#include "analysis/iso11929_settings.h"
#include "core/binary_io.h"
#include "core/file_io.h"
#include "core/settings_file.h"

#include <QDir>
#include <QFileInfo>

namespace rad::reports {

bool resultsAsNdaIn(const QString& folder, ProgramKind program) {
    const Variant& variant = program == ProgramKind::Morvik ? morvikVariant() : zelvanVariant();
    const QString path = QDir(folder).filePath(variant.settingsFileName);
    if (!QFileInfo::exists(path)) return false;
    const auto bytes = fileio::readAll(path);
    if (!bytes) return false;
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
    setup.resultsAsNda = [folder](ProgramKind program) { return resultsAsNdaIn(folder, program); };
    return setup;
}

}  // namespace rad::reports
