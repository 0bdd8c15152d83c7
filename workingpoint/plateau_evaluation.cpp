/*
 * Evaluates a route's measured plateau and carries the result into the window, the program state
 * and the service settings. Analyza_NEW builds a PlateauInput from the table and runs
 * evaluatePlateau. For a fit it stores slope and intercept, marks the route as fitted, draws the
 * line and marker, asks whether to write the parameters and sets up the scroll bar.
 * EvaluatePlateauRoute wraps this with the high-voltage update, settings save, row highlight and
 * journal entry. AnalysePlateau runs that wrapper for the chosen routes, and OfferWorkingPoint
 * reuses the stored fit to compute an efficiency at the current high voltage.
 */
#include "workingpoint/plateau_evaluation.h"

#include <QCoreApplication>

#include "chambers/service_settings.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "core/settings_file.h"
#include "records/context_records.h"
#include "records/settings_records.h"
#include "workingpoint/plateau_analysis.h"
#include "workingpoint/working_point_session.h"

#include <cmath>

namespace rad {

namespace {

// There is one highlight colour per route, so both routes' working points can be told apart in the
// shared voltage column.
constexpr Rgb kRoute1Highlight{210, 255, 255};
constexpr Rgb kRoute2Highlight{255, 210, 255};

QString routeTitle(int route) {
    return QCoreApplication::translate("WorkingPoint", "Trasa č.:") + QString::number(route);
}

float& highVoltage(ProgramState& s, int route) {
    return route == 2 ? s.HighVoltage2 : s.HighVoltage1;
}

}  // namespace

double presentStandardActivity(const Context& ctx, int route) {
    const ProgramState& s = ctx.state;
    const std::optional<QDateTime> reference = dates::parse(s.StandardRefDate[std::size_t(route)]);
    // An unparsable reference date counts as zero days, and a non-finite day count is also forced
    // to zero, so the stored activity is passed on with no decay.
    double days = reference ? dates::daysBetween(*reference, ctx.clock.localNow()) : 0.0;
    if (!std::isfinite(days)) days = 0;
    return standardActivityToday(s.StandardActivity[std::size_t(route)], days);
}

namespace {

QString parametersQuestion(const PlateauResult& r, const PlateauCurve& c, QChar sep) {
    const auto f = [sep](double v, const char16_t* picture) {
        return num::formatPicture(v, picture, sep);
    };
    const QString volts = QStringLiteral("  [V] ");
    const QStringList lines = {
        QCoreApplication::translate("WorkingPoint", "Parametry plata:"),
        QString(),
        QCoreApplication::translate("WorkingPoint", "Počátek plata\t: ") +
            f(r.startVoltage(c), u"####0") + volts,
        QCoreApplication::translate("WorkingPoint", "Konec plata\t: ") +
            f(r.endVoltage(c), u"####0") + volts,
        QCoreApplication::translate("WorkingPoint", "Délka plata\t: ") + f(r.length(c), u"####0") +
            volts,
        QCoreApplication::translate("WorkingPoint", "VN  plata\t\t: ") +
            f(c.U[std::size_t(r.step)], u"####0") + volts,
        QCoreApplication::translate("WorkingPoint", "Stoupání plata\t: ") +
            f(r.relSlope, u"#0.0000") + QCoreApplication::translate("WorkingPoint", "  [%]"),
        QCoreApplication::translate("WorkingPoint", "Účinnost\t\t: ") +
            f(r.efficiency, u"#0.0000") +
            QCoreApplication::translate("WorkingPoint", "  [1/(Bq.s)]"),
        QString(),
        QCoreApplication::translate("WorkingPoint",
                                    "Chcete vypočítané parametry zapsat do NASTAVENÍ ?"),
    };
    return lines.join(QLatin1Char('\r'));
}

void highlightRows(PlateauView& view, int route, float voltage) {
    const Rgb colour = route == 1 ? kRoute1Highlight : kRoute2Highlight;
    for (int k = 1; k <= kPlateauSteps; ++k) {
        // The comparison is exact on floats: only rows whose step voltage equals the working point
        // are coloured, in column 1 and in the route's count column. A voltage between steps
        // colours nothing.
        if (float(plateauStepVoltage(k)) != voltage) continue;
        view.setBackground(k, 1, colour);
        view.setBackground(k, route + 1, colour);
    }
    view.notify();
}

}  // namespace

std::int16_t Analyza_NEW(WorkingPointSession& session, int route) {
    Context& ctx = session.ctx;
    ProgramState& s = ctx.state;
    PlateauView& view = session.view;
    PlateauChart& chart = view.chart(route);
    const QChar sep = ctx.decimalSeparator;

    // The time of the scan in the window, never that of the last sample run.
    if (session.measuringTime < 1) session.measuringTime = 1;
    // The time is raised to at least 1 and then also written back to the state's MeasuringTime.
    s.MeasuringTime = session.measuringTime;

    PlateauInput input;
    input.curve = plateauCurve(session.table, route);
    input.voltageStep = s.PlateauVoltageStep > 0 ? s.PlateauVoltageStep : kPlateauVoltageStep;
    input.measuringTime = session.measuringTime;
    input.presentActivity = presentStandardActivity(ctx, route);
    const PlateauCurve& c = input.curve;
    // Counts go into series 1 before the search, so the measured curve is shown even when the
    // evaluation fails.
    for (int k = 1; k <= kPlateauSteps - 1; ++k)
        chart.series[1][std::size_t(k)] = c.N[std::size_t(k)];
    view.setCell(0, route + 1,
                 QCoreApplication::translate("WorkingPoint", "N[imp] Trasa %1").arg(route));

    const PlateauResult r = evaluatePlateau(input);
    // NoData, NoRisingWindow and NoWindowChosen return 0 with no line or marker; only the first
    // and last of these show a message. NoActivity falls through, so the fit is drawn and stored
    // before it is reported.
    switch (r.outcome) {
        case PlateauOutcome::NoData:
            view.notify();
            ctx.op.message({QCoreApplication::translate("WorkingPoint", "Na trase č.") +
                                QString::number(route) +
                                QCoreApplication::translate("WorkingPoint", " nie sú dáta !"),
                            QCoreApplication::translate("WorkingPoint", "Pozor"),
                            Icon::Exclamation});
            return 0;
        case PlateauOutcome::NoRisingWindow:
            view.notify();
            return 0;
        case PlateauOutcome::NoWindowChosen:
            view.notify();
            ctx.op.message(
                {QCoreApplication::translate("WorkingPoint", "Pracovní bod nebyl stanoven !"),
                 routeTitle(route), Icon::Critical});
            return 0;
        case PlateauOutcome::NoActivity:
        case PlateauOutcome::Found:
            break;
    }

    (route == 1 ? s.PlateauSlope1 : s.PlateauSlope2) = r.slope;
    (route == 1 ? s.PlateauIntercept1 : s.PlateauIntercept2) = r.intercept;
    // OfferWorkingPoint refuses any route without this flag.
    session.fitted[std::size_t(route)] = true;
    for (int i = 1; i <= kPlateauSteps; ++i) {
        chart.series[2][std::size_t(i)] = r.lineAt(c, i);
        // All markers are cleared, so only the found step keeps one.
        chart.series[3][std::size_t(i)].reset();
    }
    chart.series[3][std::size_t(r.step)] = c.N[std::size_t(r.step)];
    s.PlateauFitValue = r.fitValue;
    view.notify();

    if (r.outcome == PlateauOutcome::NoActivity) {
        ctx.op.message(
            {QCoreApplication::translate("WorkingPoint", "Aktivita etalonu neni zadána !"),
             routeTitle(route), Icon::Critical});
        return 0;
    }
    // A short plateau only warns, and the evaluation goes on.
    if (r.shortPlateau) {
        ctx.op.message(
            {QCoreApplication::translate(
                 "WorkingPoint", "POZOR, délka plata je příliš malá, kontaktujte servisní firmu."),
             routeTitle(route), Icon::Exclamation});
    }

    const float atStep = c.U[std::size_t(r.step)];
    chart.title = QStringLiteral("U = ") + num::formatPicture(atStep, u"####", sep) +
                  QStringLiteral(" V      ");
    chart.valueAxisTitle = QCoreApplication::translate("WorkingPoint", "N[Imp]");
    view.notify();

    MessageBox question{parametersQuestion(r, c, sep), QString(), Icon::Information,
                        Buttons::YesNo};
    // The default answer is No, so only an explicit Yes writes the voltage and parameters.
    question.defaultButton = Answer::No;
    if (ctx.op.message(question) == Answer::Yes) {
        ServiceSettingsForm* form =
            session.hooks.serviceSettings ? session.hooks.serviceSettings() : nullptr;
        // On Yes the state's voltage changes even when no service settings form is open. The form
        // fields are filled only when the hook returns a form.
        highVoltage(s, route) = r.voltage;
        if (form) {
            form->setHighVoltage(route - 1, num::formatPicture(r.voltage, u"####0", sep));
            form->setGridCell(route, ServiceSettingsForm::EfficiencyColumn,
                              num::formatPicture(r.efficiency, u"#0.0000", sep));
            form->setGridCell(route, ServiceSettingsForm::PlateauLengthColumn,
                              num::formatPicture(r.length(c), u"####0", sep));
            form->setGridCell(route, ServiceSettingsForm::RelSlopeColumn,
                              num::formatPicture(r.relSlope, u"#0.0000", sep));
        }
    }

    PlateauScrollBar& bar = view.scrollBar(route);
    // The bar spans the plateau window that was found, from its start step to its end step.
    bar.minimum = r.start;
    bar.maximum = r.end;
    // Unless the stored scroll position lies beyond r.end, this also replaces the chart title with
    // the grid's voltage text at r.step and sets the route's high voltage from that cell, whatever
    // was answered above.
    MovePlateauScroll(view, s, route, r.step);
    (route == 1 ? s.PlateauScroll1 : s.PlateauScroll2) = std::int16_t(r.step);
    bar.enabled = true;
    PlateauLabelStrip& strip = view.strip(route);
    strip.left =
        QStringLiteral(" ") + num::formatGeneral(r.startVoltage(c), sep) + QStringLiteral(" V ");
    strip.right = num::formatGeneral(r.endVoltage(c), sep) + QStringLiteral(" V  ");
    strip.middle = QCoreApplication::translate("WorkingPoint", "Změna pracovního napětí");
    strip.visible = true;
    view.notify();
    return r.voltage;
}

// Example: the voltage is 1400 before and Analyza_NEW returns 1500. The voltage becomes 1500, the
// settings are saved, rows at 1500 V are highlighted and the journal records 1400 to 1500. If the
// result is 0 and the voltage is untouched, a positive old voltage is saved and highlighted again,
// and no entry is written.
std::int16_t EvaluatePlateauRoute(WorkingPointSession& session, int route) {
    ProgramState& s = session.ctx.state;
    const float before = highVoltage(s, route);
    const std::int16_t result = Analyza_NEW(session, route);
    // Analyza_NEW may already have set the voltage, either on Yes or through the scroll bar; a
    // positive result overrides both.
    if (result > 0) highVoltage(s, route) = result;
    const float voltage = highVoltage(s, route);
    if (voltage > 0) {
        SaveSettings(session.ctx);
        highlightRows(session.view, route, voltage);
    }
    // The plateau evaluated, and the working point it set (the settings
    // entry above holds the stored fields themselves). A plateau that gave
    // no working point changed nothing.
    if (result <= 0 && before == voltage) return result;
    const std::size_t r = std::size_t(route);
    // The entry takes efficiency, length and relative slope from the state's stored fields, not
    // from this evaluation's result.
    journalChange(session.ctx, records::EntryKind::Plateau, {QString(), route, 0},
                  {{QLatin1String("route"), route},
                   {QLatin1String("workingPoint"), int(result)},
                   {QLatin1String("highVoltage"),
                    oldNew(storedNumberText(before), storedNumberText(voltage))},
                   {QLatin1String("StandardEfficiency"), storedNumberText(s.StandardEfficiency[r])},
                   {QLatin1String("PlateauLength"), storedNumberText(s.PlateauLength[r])},
                   {QLatin1String("PlateauRelSlope"), storedNumberText(s.PlateauRelSlope[r])}});
    return result;
}

void AnalysePlateau(WorkingPointSession& session) {
    session.view.disableScrollBars();
    session.view.notify();
    // The selection flags are read only after the hook has run. With no hook set, the flags
    // already in the state decide.
    if (session.hooks.chooseRoutes) session.hooks.chooseRoutes();
    const ProgramState& s = session.ctx.state;
    // Route 1 is fully evaluated, including its messages and question, before route 2 starts.
    if (s.RouteSelected1) EvaluatePlateauRoute(session, 1);
    if (s.RouteSelected2) EvaluatePlateauRoute(session, 2);
}

void OfferWorkingPoint(WorkingPointSession& session) {
    Context& ctx = session.ctx;
    ProgramState& s = ctx.state;
    const QChar sep = ctx.decimalSeparator;
    if (session.hooks.chooseRoutes) session.hooks.chooseRoutes();
    for (int route : {1, 2}) {
        if (!(route == 1 ? s.RouteSelected1 : s.RouteSelected2)) continue;
        // Without a fit of the curve in the window there is no efficiency to offer.
        if (!session.fitted[std::size_t(route)]) {
            ctx.op.message(
                {QCoreApplication::translate("WorkingPoint", "Pracovní bod nebyl stanoven !"),
                 routeTitle(route), Icon::Critical});
            continue;
        }
        const double activity = presentStandardActivity(ctx, route);
        // A missing, zero or NaN activity ends the whole command, so a later route is not offered
        // either. A missing fit only skips its own route.
        if (!(activity > 0)) {
            ctx.op.message(
                {QCoreApplication::translate("WorkingPoint", "Aktivita etalonu neni zadána !"),
                 route == 1 ? QCoreApplication::translate("WorkingPoint", "Trasa č. 1")
                            : QCoreApplication::translate("WorkingPoint", "Trasa č.2"),
                 Icon::Critical});
            return;
        }
        if (session.measuringTime < 1) session.measuringTime = 1;
        const float voltage = highVoltage(s, route);
        const float slope = route == 1 ? s.PlateauSlope1 : s.PlateauSlope2;
        const float intercept = route == 1 ? s.PlateauIntercept1 : s.PlateauIntercept2;
        // This is fitted counts at the voltage, per second, per becquerel. Example: slope 2,
        // voltage 1000 and intercept 500 give 2500 counts; over 10 s that is 250/s, and a 5 kBq
        // (5000 Bq) standard gives 0.05.
        const double efficiency =
            double(slope * voltage + intercept) / session.measuringTime / (activity * 1000);
        const QString r = QString::number(route);
        const QString text =
            QCoreApplication::translate("WorkingPoint", "Chcete zapsat pro trasu č.") + r +
            QCoreApplication::translate("WorkingPoint", " \r") + QStringLiteral("VN = ") +
            num::formatGeneral(voltage, sep) + QStringLiteral(" [V] \r") +
            (route == 1 ? QCoreApplication::translate("WorkingPoint", "Účinnost´= ")
                        : QCoreApplication::translate("WorkingPoint", "Účinnost = ")) +
            num::formatPicture(efficiency, u"##0.0000", sep) + QStringLiteral(" [1/(Bq.s)]  ?");
        if (ctx.op.message({text,
                            QCoreApplication::translate("WorkingPoint", "VN pro trasu č.") + r,
                            Icon::Question, Buttons::YesNo}) != Answer::Yes)
            continue;
        ServiceSettingsForm* form =
            session.hooks.serviceSettings ? session.hooks.serviceSettings() : nullptr;
        // Without an open service settings form, a Yes here writes nothing. This differs from
        // Analyza_NEW, where the state's high voltage still changes.
        if (!form) continue;
        form->setHighVoltage(route - 1, num::formatPicture(voltage, u"####0", sep));
        form->setGridCell(route, ServiceSettingsForm::EfficiencyColumn,
                          num::formatPicture(efficiency, u"##0.0000", sep));
    }
}

}  // namespace rad
