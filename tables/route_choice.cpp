/*
 * Provides the translated texts of the route-choice dialog, under the "Tables" context, and reads
 * and stores the two route flags in ProgramState as 1 or 0.
 */
#include "tables/route_choice.h"

#include <QCoreApplication>

#include "core/program_state.h"

namespace rad::routechoice {

QString caption() { return QCoreApplication::translate("Tables", "Voľba trasy"); }

QString routeBoxText(int route) {
    // Any route other than 2 gets route 1's text.
    return route == 2 ? QCoreApplication::translate("Tables", "TRASA č.2")
                      : QCoreApplication::translate("Tables", "TRASA č.1");
}

QString okButtonText() { return QCoreApplication::translate("Tables", "&Ok"); }

QString closeButtonText() { return QCoreApplication::translate("Tables", "&Zavrieť"); }

bool initiallyTicked(const ProgramState& state, int route) {
    // Any nonzero flag counts as ticked.
    return (route == 2 ? state.RouteSelected2 : state.RouteSelected1) != 0;
}

void storeTickedRoutes(ProgramState& state, bool route1, bool route2) {
    state.RouteSelected1 = route1 ? 1 : 0;
    state.RouteSelected2 = route2 ? 1 : 0;
}

void storeNoRoutes(ProgramState& state) {
    state.RouteSelected1 = 0;
    state.RouteSelected2 = 0;
}

}  // namespace rad::routechoice
