/*
 * Gives the translated texts of the spectrum views and the spectra commands, all under the
 * translation context "Spectra". Each is a function rather than a constant, so the text is
 * translated when it is called, with whatever catalogue is installed at that moment.
 */
#pragma once

// The texts of the spectrum views and the spectra commands.

#include <QCoreApplication>
#include <QString>

namespace rad::spectra_text {

// Example: route 2 gives "Trasa č.2" before translation.
inline QString viewCaption(int route) {
    return QCoreApplication::translate("Spectra", "Trasa č.%1").arg(route);
}
inline QString kCursorCaptionLead() { return QCoreApplication::translate("Spectra", "Trasa č.:"); }
inline QString kRoiRefused() {
    return QCoreApplication::translate("Spectra", "Nelze vytvořit ROI");
}
inline QString kErrorTitle() { return QCoreApplication::translate("Spectra", "Chyba"); }

// It has the same source text and context as the prefix built in spectra_file.cpp, so one
// catalogue entry translates both; the reason is appended after the dash.
inline QString kFileError() {
    return QCoreApplication::translate("Spectra", "Chyba pri práci so súborom spektier - ");
}
// Pairs of a label and its pattern, separated by "|"; "*.sp*" matches both .sp1 and .sp2.
inline QString kFilter() {
    return QCoreApplication::translate("Spectra", "Spektra (*.sp*)|*.sp*|Všetky súbory (*.*)|*.*");
}
inline QString kLoadOneTitle() {
    return QCoreApplication::translate("Spectra", "Načítanie spektra");
}
inline QString kLoadTitle() { return QCoreApplication::translate("Spectra", "Načítanie spektier"); }
inline QString kSaveTitle() { return QCoreApplication::translate("Spectra", "Uloženie spektier"); }
inline QString kOverwrite() {
    return QCoreApplication::translate("Spectra",
                                       "Súbor s týmto menom už existuje. Chcete ho prepísať ?");
}
inline QString kOverwriteTitle() { return QCoreApplication::translate("Spectra", "Pozor ..."); }

// The views' own commands.
inline QString kCopyPicture() {
    return QCoreApplication::translate("Spectra", "Kopírovať obrázok");
}
inline QString kExport() { return QCoreApplication::translate("Spectra", "Export do CSV"); }
inline QString kExportTitle() { return QCoreApplication::translate("Spectra", "Export spektra"); }
inline QString kExportFilter() {
    return QCoreApplication::translate("Spectra", "CSV (*.csv)|*.csv|Všetky súbory (*.*)|*.*");
}
// Like kFileError, it ends with "- " so that a reason can be appended.
inline QString kExportFailed() {
    return QCoreApplication::translate("Spectra", "Chyba pri zápise súboru CSV - ");
}
inline QString kWarningTitle() { return QCoreApplication::translate("Spectra", "Pozor"); }

}  // namespace rad::spectra_text
