#pragma once

// `Form4` ("Voľba trasy"): the operator ticks the routes an action is for
// (the spreadsheet export, the plateau scan). "&Ok" stores the ticks in
// `RouteSelected1` and `RouteSelected2` (1 ticked, 0 not); "&Zavrieť" or
// closing the window stores 0 in both, so the caller does nothing. The boxes
// start with the routes chosen last.

#include <QString>

namespace rad {

struct ProgramState;

namespace routechoice {

QString caption();                // "Voľba trasy"
QString routeBoxText(int route);  // "TRASA č.1", "TRASA č.2"
QString okButtonText();           // "&Ok"
QString closeButtonText();        // "&Zavrieť"

// Whether the box of route 1 or 2 starts ticked: the route was chosen last.
bool initiallyTicked(const ProgramState& state, int route);

// "&Ok".
void storeTickedRoutes(ProgramState& state, bool route1, bool route2);
// "&Zavrieť" or the window closed.
void storeNoRoutes(ProgramState& state);

}  // namespace routechoice
}  // namespace rad
