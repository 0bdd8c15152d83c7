#pragma once

// The texts the 226Ra evaluation shows, verbatim.

#include <QCoreApplication>
#include <QString>

namespace rad::radium::text {

inline QString activityError() {
    return QCoreApplication::translate("Radium", "Nastala chyba pri výpočte aktivity !");
}
inline QString efficiencyError() {
    return QCoreApplication::translate("Radium", "Nastala chyba pri výpočte účinnosti.");
}
inline QString calculationTitle() { return QCoreApplication::translate("Radium", "Chyba výpočtu"); }

inline QString unknownChamber() {
    return QCoreApplication::translate("Radium", "Neznámy názov komory!");
}
inline QString unknownChamberTitle() { return QCoreApplication::translate("Radium", "Upozornění"); }

// The reasons a row cannot be computed at all, after the error's first line.
inline QString missingDate() { return QCoreApplication::translate("Radium", "Nezadaný dátum: "); }
inline QString unreadableDate() {
    return QCoreApplication::translate("Radium", "Neplatný dátum: ");
}
inline QString noCountingFactor() {
    return QCoreApplication::translate("Radium", "Konštanta C = ");
}

// The date columns as the table heads them.
inline QString closingHeader() {
    return QCoreApplication::translate("Radium", "Uzavretie vzorky v Em.nádobe");
}
inline QString deemanationHeader() {
    return QCoreApplication::translate("Radium", "Koniec deemanácie");
}
inline QString countingStartHeader() { return QCoreApplication::translate("Radium", "Čas štartu"); }

}  // namespace rad::radium::text
