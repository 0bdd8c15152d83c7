/*
 * Holds every user-facing string of the device link as an inline function, so transactions, the
 * link check and the measurement line build their status lines and boxes from the same pieces.
 * Most strings go through QCoreApplication::translate with the context "Device", so a loaded
 * translation replaces them each time they are called. The port-level markers such as " Open ", "
 * Write " and the error prefixes are plain literals that no translation changes. Many pieces carry
 * their own leading blanks and commas because callers join them directly.
 */
#pragma once

// The texts of the device link, verbatim: status lines, message boxes.

#include <QCoreApplication>
#include <QString>

namespace rad::devicetext {

// The line settings every transaction opens the port with.
inline QString lineSettings() { return QStringLiteral("baud=9600 parity=N data=8 stop=1"); }

// ---- a transaction's steps (status panel 1) ----------------------------------
inline QString attemptMark() { return QStringLiteral("?"); }
inline QString synchronising() {
    return QCoreApplication::translate("Device", "Synchronizácia komunikácie");
}
// The route is inserted through arg, so %1 in a translation receives the 1 or 2 that
// Transaction::beginAttempt passes; the voltage is appended by the caller.
inline QString settingVoltage(int route) {
    return QCoreApplication::translate("Device", "Nastavenie VN na trase č. %1").arg(route);
}
// Ends with "t=" because beginAttempt appends the formatted measuring time and " [s]" right after
// it.
inline QString settingTime() {
    return QCoreApplication::translate("Device", "Nastavenie času merania t=");
}
inline QString starting() { return QCoreApplication::translate("Device", "Štart merania"); }
inline QString stopping() { return QCoreApplication::translate("Device", "Stop merania"); }
inline QString transferring() { return QCoreApplication::translate("Device", "Prenos dát do PC"); }
// These port markers are built with QStringLiteral, so they reach the status panel unchanged
// whatever translation is loaded.
inline QString openingPort() { return QStringLiteral("Otvorenie portu RS232"); }
inline QString open() { return QStringLiteral(" Open "); }
inline QString openError() { return QStringLiteral(" Open Error: "); }
inline QString write() { return QStringLiteral(" Write "); }
inline QString writeError() { return QStringLiteral(" Write Error: "); }
inline QString readError() { return QStringLiteral(" Read Error: "); }
// Ends inside an open parenthesis, so it is only the start of a longer status line.
inline QString awaitingReply() {
    return QCoreApplication::translate("Device", " čakanie na odpoveď (pokus:");
}
inline QString noReply() {
    return QCoreApplication::translate("Device", "Neprišla žiadna odpoveď");
}

// ---- accepted replies ------------------------------------------------------------
inline QString voltageSet(int route) {
    return QCoreApplication::translate("Device", "Napätie na TRASE č.%1 nastavené.").arg(route);
}
inline QString timeSet() {
    return QCoreApplication::translate("Device", "Čas merania v MCA nastavený.");
}
inline QString stoppedWithData() {
    return QCoreApplication::translate("Device", "Meranie bolo ukončené príkazom STOP. (Dáta Ok!)");
}
inline QString transferred() {
    return QCoreApplication::translate("Device", "Dáta boli prenesené.");
}

// ---- the measurement ------------------------------------------------------------------
inline QString started() {
    return QCoreApplication::translate("Device", "Meranie je naštartované.");
}
// measurementStatus joins routePositions, the first row position, route2Position and the second
// row position in that order; the leading " , " of the second piece is the separator.
inline QString routePositions() {
    return QCoreApplication::translate("Device", "TRASA 1 pozícia:");
}
inline QString route2Position() {
    return QCoreApplication::translate("Device", " , TRASA 2 pozícia:");
}
inline QString measuringNumber() {
    return QCoreApplication::translate("Device", " , Prebieha meranie č.:");
}
// The simulation writes the same line without the blank before the comma.
inline QString simulatedMeasuringNumber() {
    return QCoreApplication::translate("Device", ", Prebieha meranie č.:");
}
// Follows the measurement number in both the port and the simulated line.
inline QString remainingTime() {
    return QCoreApplication::translate("Device", ", zostávajúci čas:");
}
inline QString seconds() { return QStringLiteral(" s"); }
// measurementStatus uses this in place of the number and remaining time once the remaining seconds
// are negative.
inline QString measurementOver() {
    return QCoreApplication::translate("Device", " , meranie ukončené.");
}
inline QString endedByProgram() {
    return QCoreApplication::translate("Device", "Meranie bolo ukončené...");
}
// The long warning pairs with the short title "Chyba" from analyserLateTitle for one message box.
inline QString analyserLate() {
    return QCoreApplication::translate(
        "Device", "POZOR, KV7310 neukončil meranie, bolo ukončené programom !");
}
inline QString analyserLateTitle() { return QCoreApplication::translate("Device", "Chyba"); }
inline QString endedByStop() {
    return QCoreApplication::translate("Device", "Meranie bolo ukončené príkazom STOP...");
}
inline QString endedWithData() {
    return QCoreApplication::translate("Device", "Meranie bolo ukončené, dáta prenesená.");
}

// ---- the error box of a failed transaction ----------------------------------------
inline QString communicationError() {
    return QCoreApplication::translate("Device", "Nastala chyba pri komunikácii s MCA...");
}
// The three context labels of the communication error box; commandContext stops at "č.:" so
// further text can follow it.
inline QString transferContext() {
    return QCoreApplication::translate("Device", "PC-MCA (prenos)");
}
inline QString startContext() { return QCoreApplication::translate("Device", "PC-MCA (štart)"); }
inline QString commandContext() {
    return QCoreApplication::translate("Device", "PC-MCA (komunikácia - príkaz č.:");
}

// ---- the link check --------------------------------------------------------------------
inline QString checkingLink() {
    return QCoreApplication::translate("Device", "Kontrola komunikácie s MCA");
}
inline QString replyCame() { return QCoreApplication::translate("Device", "Prišla odpoveď..."); }
inline QString noReplyCame() {
    return QCoreApplication::translate("Device", "Nepřišla odpověď...");
}
// The text of the Retry/Cancel box in CheckAnalyserLink; the advice on port permission may be
// appended after a blank line.
inline QString linkNotEstablished() {
    return QCoreApplication::translate("Device", "Komunikácia s MCA nenaviazaná.");
}
inline QString linkErrorTitle() {
    return QCoreApplication::translate("Device", "Chyba komunikácie");
}

}  // namespace rad::devicetext
