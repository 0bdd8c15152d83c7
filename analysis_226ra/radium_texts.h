#pragma once

// The texts the 226Ra evaluation shows, verbatim.

#include <QString>

namespace rad::radium::text {

inline QString activityError() { return QStringLiteral("Nastala chyba pri výpočte aktivity !"); }
inline QString efficiencyError() { return QStringLiteral("Nastala chyba pri výpočte účinnosti."); }
inline QString calculationTitle() { return QStringLiteral("Chyba výpočtu"); }

inline QString unknownChamber() { return QStringLiteral("Neznámy názov komory!"); }
inline QString unknownChamberTitle() { return QStringLiteral("Upozornění"); }

// The reasons a row cannot be computed at all, after the error's first line.
inline QString missingDate() { return QStringLiteral("Nezadaný dátum: "); }
inline QString unreadableDate() { return QStringLiteral("Neplatný dátum: "); }
inline QString noCountingFactor() { return QStringLiteral("Konštanta C = "); }

// The date columns as the table heads them.
inline QString closingHeader() { return QStringLiteral("Uzavretie vzorky v Em.nádobe"); }
inline QString deemanationHeader() { return QStringLiteral("Koniec deemanácie"); }
inline QString countingStartHeader() { return QStringLiteral("Čas štartu"); }

}  // namespace rad::radium::text
