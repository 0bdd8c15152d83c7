#pragma once

// The texts of the device link, verbatim: status lines, message boxes.

#include <QString>

namespace rad::devicetext {

// The line settings every transaction opens the port with.
inline QString lineSettings() { return QStringLiteral("baud=9600 parity=N data=8 stop=1"); }

// ---- a transaction's steps (status panel 1) ----------------------------------
inline QString attemptMark() { return QStringLiteral("?"); }
inline QString synchronising() { return QStringLiteral("Synchronizácia komunikácie"); }
inline QString settingVoltage(int route) {
    return QStringLiteral("Nastavenie VN na trase č. %1").arg(route);
}
inline QString settingTime() { return QStringLiteral("Nastavenie času merania t="); }
inline QString starting() { return QStringLiteral("Štart merania"); }
inline QString stopping() { return QStringLiteral("Stop merania"); }
inline QString transferring() { return QStringLiteral("Prenos dát do PC"); }
inline QString openingPort() { return QStringLiteral("Otvorenie portu RS232"); }
inline QString open() { return QStringLiteral(" Open "); }
inline QString openError() { return QStringLiteral(" Open Error: "); }
inline QString write() { return QStringLiteral(" Write "); }
inline QString writeError() { return QStringLiteral(" Write Error: "); }
inline QString readError() { return QStringLiteral(" Read Error: "); }
inline QString awaitingReply() { return QStringLiteral(" čakanie na odpoveď (pokus:"); }
inline QString noReply() { return QStringLiteral("Neprišla žiadna odpoveď"); }

// ---- accepted replies ------------------------------------------------------------
inline QString voltageSet(int route) {
    return QStringLiteral("Napätie na TRASE č.%1 nastavené.").arg(route);
}
inline QString timeSet() { return QStringLiteral("Čas merania v MCA nastavený."); }
inline QString stoppedWithData() {
    return QStringLiteral("Meranie bolo ukončené príkazom STOP. (Dáta Ok!)");
}
inline QString transferred() { return QStringLiteral("Dáta boli prenesené."); }

// ---- the measurement ------------------------------------------------------------------
inline QString started() { return QStringLiteral("Meranie je naštartované."); }
inline QString routePositions() { return QStringLiteral("TRASA 1 pozícia:"); }
inline QString route2Position() { return QStringLiteral(" , TRASA 2 pozícia:"); }
inline QString measuringNumber() { return QStringLiteral(" , Prebieha meranie č.:"); }
// The simulation writes the same line without the blank before the comma.
inline QString simulatedMeasuringNumber() { return QStringLiteral(", Prebieha meranie č.:"); }
inline QString remainingTime() { return QStringLiteral(", zostávajúci čas:"); }
inline QString seconds() { return QStringLiteral(" s"); }
inline QString measurementOver() { return QStringLiteral(" , meranie ukončené."); }
inline QString endedByProgram() { return QStringLiteral("Meranie bolo ukončené..."); }
inline QString analyserLate() {
    return QStringLiteral("POZOR, KV7310 neukončil meranie, bolo ukončené programom !");
}
inline QString analyserLateTitle() { return QStringLiteral("Chyba"); }
inline QString endedByStop() { return QStringLiteral("Meranie bolo ukončené príkazom STOP..."); }
inline QString endedWithData() { return QStringLiteral("Meranie bolo ukončené, dáta prenesená."); }

// ---- the error box of a failed transaction ----------------------------------------
inline QString communicationError() {
    return QStringLiteral("Nastala chyba pri komunikácii s MCA...");
}
inline QString transferContext() { return QStringLiteral("PC-MCA (prenos)"); }
inline QString startContext() { return QStringLiteral("PC-MCA (štart)"); }
inline QString commandContext() { return QStringLiteral("PC-MCA (komunikácia - príkaz č.:"); }

// ---- the link check --------------------------------------------------------------------
inline QString checkingLink() { return QStringLiteral("Kontrola komunikácie s MCA"); }
inline QString replyCame() { return QStringLiteral("Prišla odpoveď..."); }
inline QString noReplyCame() { return QStringLiteral("Nepřišla odpověď..."); }
inline QString linkNotEstablished() { return QStringLiteral("Komunikácia s MCA nenaviazaná."); }
inline QString linkErrorTitle() { return QStringLiteral("Chyba komunikácie"); }

}  // namespace rad::devicetext
