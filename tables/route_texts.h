/*
 * Collects the route tables' user-visible texts as inline functions. Each function passes a fixed
 * source string through QCoreApplication::translate under the "Tables" context, so whatever
 * translator is installed at call time can replace it. The route-validation code pairs the
 * missing-cell texts with table columns. The first set serves variants where isZelvan() holds, and
 * the radium-prefixed set serves all others. missingDataPrefix is shared by both programs' closing
 * lines. windowName and caption name a route window from its route number.
 */
#pragma once

// The texts the route tables show in messages, verbatim.

#include <QCoreApplication>
#include <QString>

namespace rad::routetext {

// The ingrowth time of a standard below the norm's minimum.
inline QString ingrowthTooShort() {
    // The lookup happens on every call, so the returned text follows the translator installed at
    // that moment rather than one captured at startup.
    return QCoreApplication::translate("Tables", "Podle ČSN 75 7624 musí být T>=7 dní");
}
inline QString ingrowthTitle() { return QCoreApplication::translate("Tables", "Chyba"); }

// The check of a row before it is counted.
inline QString missingKind() {
    return QCoreApplication::translate("Tables", "Zadajte kód merania !");
}
inline QString missingChamber() {
    return QCoreApplication::translate("Tables", "Zadajte komoru !");
}
// The sample and the standard row word the measuring time differently.
inline QString missingSampleTime() {
    // The two source strings differ only in a space, so they are separate translation keys, and a
    // translation file needs an entry for each.
    return QCoreApplication::translate("Tables", "Zadajte hodnotu časumerania !");
}
inline QString missingStandardTime() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu čas merania !");
}
inline QString missingVolume() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu objemu !");
}
inline QString missingBackground() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu pozadia !");
}
inline QString missingEfficiency() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu detekčnej účinnosti !");
}
inline QString missingSamplingTime() {
    return QCoreApplication::translate("Tables", "Zadajte čas odberu !");
}
inline QString missingCirculationStart() {
    return QCoreApplication::translate("Tables", "Zadajte začiatok cirkulácie !");
}
inline QString missingCirculationMinutes() {
    return QCoreApplication::translate("Tables", "Zadajte dobu cirkulácie !");
}
inline QString missingActivity() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu AKTIVITA !");
}
inline QString missingFactorA() {
    return QCoreApplication::translate("Tables", "Zadajte hodnotu konštanty A !");
}
inline QString missingFactorC() {
    return QCoreApplication::translate(
        "Tables", "Konštanta C nie je zadaná, opakujte zadanie času merania !");
}
// It ends in two spaces because routeRowCheckRules joins it directly to missingData or
// radiumMissingData, so these spaces are the only separation in the final line.
inline QString missingDataPrefix() { return QCoreApplication::translate("Tables", "CHYBA  "); }
inline QString missingData() {
    return QCoreApplication::translate("Tables", "Nezadané údaje pre meranie!");
}
inline QString missingDataTitle() {
    // The title ends without a number because ValidateRouteRow appends the route number to it,
    // e.g. route 2 gives this title followed by "2".
    return QCoreApplication::translate("Tables", "Chyba zadania parametrov merania na trase č.");
}

// morvik's check of a row before it is counted, in Czech.
inline QString radiumMissingKind() {
    // routeRowCheckRules uses this set for every variant where isZelvan() is false.
    return QCoreApplication::translate("Tables", "Zadejte kód měření !");
}
inline QString radiumMissingChamber() {
    return QCoreApplication::translate("Tables", "Zadejte komoru !");
}
inline QString radiumMissingTime() {
    return QCoreApplication::translate("Tables", "Zadejte hodnotu čas měření !");
}
inline QString radiumMissingVolume() {
    return QCoreApplication::translate("Tables", "Zadejte hodnotu objem !");
}
inline QString radiumMissingClosing() {
    return QCoreApplication::translate("Tables", "Zadejte datum uzavření vzorky !");
}
inline QString radiumMissingDeemanation() {
    return QCoreApplication::translate("Tables", "Zadejte datum konce deemanace !");
}
inline QString radiumMissingBackground() {
    return QCoreApplication::translate("Tables", "Zadejte hodnotu pozadí !");
}
inline QString radiumMissingEfficiency() {
    return QCoreApplication::translate("Tables", "Zadejte hodnotu detekční účinnost !");
}
inline QString radiumMissingActivity() {
    // The source string and context are identical to missingActivity's, so one translation entry
    // serves both.
    return QCoreApplication::translate("Tables", "Zadejte hodnotu AKTIVITA !");
}
inline QString radiumMissingFactorC() {
    return QCoreApplication::translate("Tables",
                                       "Konstanta C neni zadána, opakujte zadání času měření !");
}
inline QString radiumMissingData() {
    return QCoreApplication::translate("Tables", "Nezadané údaje pro měření !");
}
inline QString radiumMissingDataTitle() {
    return QCoreApplication::translate("Tables", "Chyba zadání parametrů měření na trase č.");
}

}  // namespace rad::routetext

namespace rad::routetext {

// The window of a route table: its name and caption.
inline QString windowName(int route) {
    // Any route other than 2, such as 0 or 3, gets the route-1 name; the object name is not
    // translated.
    return route == 2 ? QStringLiteral("trasa02") : QStringLiteral("trasa01");
}
// As with windowName, every route other than 2 is captioned as route 1.
inline QString caption(int route) {
    return route == 2 ? QCoreApplication::translate("Tables", "TRASA 2")
                      : QCoreApplication::translate("Tables", "TRASA 1");
}

}  // namespace rad::routetext
