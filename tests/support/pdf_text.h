#pragma once

// What a PDF file shows, read with poppler's pdfinfo and pdftotext.

#include <QString>

namespace rad::test {

// The number of pages; -1 when the file is not a readable PDF.
int pdfPageCount(const QString& path);
// The text of page `page` (from 1), UTF-8 decoded, every run of blanks and
// line breaks made one blank: pdftotext spaces words by their positions.
QString pdfText(const QString& path, int page);

}  // namespace rad::test
