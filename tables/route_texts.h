#pragma once

// The texts the route tables show in messages, verbatim.

#include <QString>

namespace rad::routetext {

// The ingrowth time of a standard below the norm's minimum.
inline QString ingrowthTooShort() { return QStringLiteral("Podle ČSN 75 7624 musí být T>=7 dní"); }
inline QString ingrowthTitle() { return QStringLiteral("Chyba"); }

// The check of a row before it is counted.
inline QString missingKind() { return QStringLiteral("Zadajte kód merania !"); }
inline QString missingChamber() { return QStringLiteral("Zadajte komoru !"); }
// The sample and the standard row word the measuring time differently.
inline QString missingSampleTime() { return QStringLiteral("Zadajte hodnotu časumerania !"); }
inline QString missingStandardTime() { return QStringLiteral("Zadajte hodnotu čas merania !"); }
inline QString missingVolume() { return QStringLiteral("Zadajte hodnotu objemu !"); }
inline QString missingBackground() { return QStringLiteral("Zadajte hodnotu pozadia !"); }
inline QString missingEfficiency() {
    return QStringLiteral("Zadajte hodnotu detekčnej účinnosti !");
}
inline QString missingSamplingTime() { return QStringLiteral("Zadajte čas odberu !"); }
inline QString missingCirculationStart() { return QStringLiteral("Zadajte začiatok cirkulácie !"); }
inline QString missingCirculationMinutes() { return QStringLiteral("Zadajte dobu cirkulácie !"); }
inline QString missingActivity() { return QStringLiteral("Zadajte hodnotu AKTIVITA !"); }
inline QString missingFactorA() { return QStringLiteral("Zadajte hodnotu konštanty A !"); }
inline QString missingFactorC() {
    return QStringLiteral("Konštanta C nie je zadaná, opakujte zadanie času merania !");
}
inline QString missingDataPrefix() { return QStringLiteral("CHYBA  "); }
inline QString missingData() { return QStringLiteral("Nezadané údaje pre meranie!"); }
inline QString missingDataTitle() {
    return QStringLiteral("Chyba zadania parametrov merania na trase č.");
}

// morvik's check of a row before it is counted, in Czech.
inline QString radiumMissingKind() { return QStringLiteral("Zadejte kód měření !"); }
inline QString radiumMissingChamber() { return QStringLiteral("Zadejte komoru !"); }
inline QString radiumMissingTime() { return QStringLiteral("Zadejte hodnotu čas měření !"); }
inline QString radiumMissingVolume() { return QStringLiteral("Zadejte hodnotu objem !"); }
inline QString radiumMissingClosing() { return QStringLiteral("Zadejte datum uzavření vzorky !"); }
inline QString radiumMissingDeemanation() {
    return QStringLiteral("Zadejte datum konce deemanace !");
}
inline QString radiumMissingBackground() { return QStringLiteral("Zadejte hodnotu pozadí !"); }
inline QString radiumMissingEfficiency() {
    return QStringLiteral("Zadejte hodnotu detekční účinnost !");
}
inline QString radiumMissingActivity() { return QStringLiteral("Zadejte hodnotu AKTIVITA !"); }
inline QString radiumMissingFactorC() {
    return QStringLiteral("Konstanta C neni zadána, opakujte zadání času měření !");
}
inline QString radiumMissingData() { return QStringLiteral("Nezadané údaje pro měření !"); }
inline QString radiumMissingDataTitle() {
    return QStringLiteral("Chyba zadání parametrů měření na trase č.");
}

}  // namespace rad::routetext

namespace rad::routetext {

// The window of a route table: its name and caption.
inline QString windowName(int route) {
    return route == 2 ? QStringLiteral("trasa02") : QStringLiteral("trasa01");
}
inline QString caption(int route) {
    return route == 2 ? QStringLiteral("TRASA 2") : QStringLiteral("TRASA 1");
}

}  // namespace rad::routetext
