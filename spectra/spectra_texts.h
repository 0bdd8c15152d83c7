#pragma once

// The texts of the spectrum views and the spectra commands.

#include <QString>

namespace rad::spectra_text {

inline QString viewCaption(int route) { return QStringLiteral("Trasa č.%1").arg(route); }
inline const QString kCursorCaptionLead = QStringLiteral("Trasa č.:");
inline const QString kRoiRefused = QStringLiteral("Nelze vytvořit ROI");
inline const QString kErrorTitle = QStringLiteral("Chyba");

inline const QString kFileError = QStringLiteral("Chyba pri práci so súborom spektier - ");
inline const QString kFilter = QStringLiteral("Spektra (*.sp*)|*.sp*|Všetky súbory (*.*)|*.*");
inline const QString kLoadOneTitle = QStringLiteral("Načítanie spektra");
inline const QString kLoadTitle = QStringLiteral("Načítanie spektier");
inline const QString kSaveTitle = QStringLiteral("Uloženie spektier");
inline const QString kOverwrite =
    QStringLiteral("Súbor s týmto menom už existuje. Chcete ho prepísať ?");
inline const QString kOverwriteTitle = QStringLiteral("Pozor ...");

// The views' own commands.
inline const QString kCopyPicture = QStringLiteral("Kopírovať obrázok");
inline const QString kExport = QStringLiteral("Export do CSV");
inline const QString kExportTitle = QStringLiteral("Export spektra");
inline const QString kExportFilter = QStringLiteral("CSV (*.csv)|*.csv|Všetky súbory (*.*)|*.*");
inline const QString kExportFailed = QStringLiteral("Chyba pri zápise súboru CSV - ");
inline const QString kWarningTitle = QStringLiteral("Pozor");

}  // namespace rad::spectra_text
