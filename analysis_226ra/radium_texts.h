/*
 * Returns the messages and box titles the 226Ra evaluation shows. Each one goes through
 * QCoreApplication::translate in the "Radium" context, so a loaded translation can replace the
 * source text; without one, the text appears exactly as written here.
 */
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
// The title shown with unknownChamber; the other three texts pair with calculationTitle.
inline QString unknownChamberTitle() { return QCoreApplication::translate("Radium", "Upozornění"); }

}  // namespace rad::radium::text
