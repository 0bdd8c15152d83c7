#pragma once

// The register's list as a spreadsheet workbook: one sheet "Register" with the
// header line and the rows, numbers as numbers and everything else as text.

#include "core/result.h"
#include "output/spreadsheet_export.h"
#include "records/records_store.h"

#include <vector>

namespace rad {

ExportSheet registerSheet(const std::vector<records::RegisterRow>& rows);

// Written as any workbook of the export is (writeXlsx): whole or not at all.
Status writeRegisterXlsx(const QString& path, const std::vector<records::RegisterRow>& rows);

}  // namespace rad
