#pragma once

// The evaluation of a route's curve in the working-point window: `Analyza_NEW`
// shows what the plateau search found (line, marker, title, label strip and
// scroll bar), asks whether to put the parameters into the service settings,
// and the evaluation sequence then sets the route's high voltage, writes the
// settings file and highlights the grid rows of that voltage. Also the
// commands "Analýza" and "Nastav".

#include <cstdint>

namespace rad {

struct Context;
struct WorkingPointSession;

// The standard of `route` today, kBq: its activity decayed from its reference
// date (no decay when that is not a date).
double presentStandardActivity(const Context& ctx, int route);

// `Analyza_NEW`(route): the working-point voltage, 0 when none was found.
std::int16_t Analyza_NEW(WorkingPointSession& session, int route);

// The evaluation sequence of a route; returns the working-point voltage (0: none).
std::int16_t EvaluatePlateauRoute(WorkingPointSession& session, int route);

// "Analýza": the scroll bars off, the route choice, then each chosen route.
void AnalysePlateau(WorkingPointSession& session);

// "Nastav": offers the chosen voltage and the efficiency at it to the
// service settings. Needs a fit of the curve in the window.
void OfferWorkingPoint(WorkingPointSession& session);

}  // namespace rad
