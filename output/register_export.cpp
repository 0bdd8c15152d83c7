/*
 * Turns register rows into a single spreadsheet sheet and writes it as a workbook. registerSheet
 * sets one width per column, puts the register headers as text on the first row, then adds one row
 * per register row, each cell typed by what registerValue reports for that column;
 * writeRegisterXlsx passes that one sheet to writeXlsx.
 */
#include "output/register_export.h"

#include "records/register_list.h"

namespace rad {

namespace {

// Widths in characters: the file and the description are long.
double columnWidth(records::RegisterColumn column) {
    // Any column not listed here gets 14 characters.
    switch (column) {
        case records::RegisterColumn::File:
            return 40;
        case records::RegisterColumn::Description:
            return 30;
        case records::RegisterColumn::Route:
        case records::RegisterColumn::Row:
            return 7;
        default:
            return 14;
    }
}

}  // namespace

ExportSheet registerSheet(const std::vector<records::RegisterRow>& rows) {
    // The enum's Count member serves as the column count, so columns are built by casting each
    // index from 0 to Count-1 back to the enum.
    constexpr int kColumns = int(records::RegisterColumn::Count);
    ExportSheet sheet;
    sheet.name = QStringLiteral("Register");  // the workbook's sheet, not translated
    for (int c = 0; c < kColumns; ++c)
        sheet.columnWidths.push_back(columnWidth(records::RegisterColumn(c)));
    std::vector<SheetCell> header;
    for (const QString& h : records::registerHeaders())
        header.push_back({SheetCell::Type::Text, h, 0, {}});
    sheet.rows.push_back(std::move(header));
    for (const records::RegisterRow& r : rows) {
        std::vector<SheetCell> line;
        for (int c = 0; c < kColumns; ++c) {
            const records::RegisterValue v = records::registerValue(r, records::RegisterColumn(c));
            switch (v.type) {
                case records::RegisterValue::Type::Number:
                    // A number cell carries its text beside the value and gets the General format.
                    line.push_back(
                        {SheetCell::Type::Number, v.text, v.number, QStringLiteral("General")});
                    break;
                case records::RegisterValue::Type::Text:
                    line.push_back({SheetCell::Type::Text, v.text, 0, {}});
                    break;
                case records::RegisterValue::Type::Empty:
                    // An empty value still gets a default cell, so every line keeps exactly one
                    // cell per column and later cells stay under their headers.
                    line.push_back({});
                    break;
            }
        }
        sheet.rows.push_back(std::move(line));
    }
    return sheet;
}

Status writeRegisterXlsx(const QString& path, const std::vector<records::RegisterRow>& rows) {
    return writeXlsx(path, {registerSheet(rows)});
}

}  // namespace rad
