#include "tables/route_table_layout.h"

#include "core/variant.h"

namespace rad {

const RouteTableLayout& radonRouteTableLayout() {
    static const RouteTableLayout layout{
        {{
            {QStringLiteral("č"), 350},
            {QStringLiteral("Kód"), 850},
            {QStringLiteral("č. vzorky"), 1050},
            {QStringLiteral("Komora"), 950},
            {QStringLiteral("Popis"), 3550},
            {QStringLiteral("t[s] / Opak"), 1250},
            {QStringLiteral("V[l]"), 750},
            {QStringLiteral("Čas odberu"), 2150},
            {QStringLiteral("Začiatok cirkulácie"), 2150},
            {QStringLiteral("T cir.[min]"), 1250},
            {QStringLiteral("Np[Imp] / t[s]"), 1550},
            {QStringLiteral("Účinnosť [1/Bq.s]"), 1850},
            {QStringLiteral("Nv[Imp] / t[s]"), 1550},
            {QStringLiteral("Čas štartu"), 2150},
            {QStringLiteral("Aktivita 222Rn [Bq/l]"), 2250},
            {QStringLiteral("Nejm.vyz.akt.[Bq/l]"), 2250},
            {QStringLiteral("Nejm.det.akt.[Bq/l]"), 2250},
            {QStringLiteral("NMP[Bq/l]"), 2250},
            {QStringLiteral("Rel.NMP[%]"), 0},
            {QStringLiteral("A / t1 [den] "), 1750},  // the trailing blank is the program's own
            {QStringLiteral("B / t2 [hod]"), 1750},
            {QStringLiteral("C / t3 [hod]"), 1750},
            {QStringLiteral("D / t4 [hod]"), 1750},
            {QStringLiteral("N1"), 950},
            {QStringLiteral("N2"), 950},
            {QStringLiteral("N3"), 950},
        }},
        400,
        {QStringLiteral("POZ"), QStringLiteral("VZO"), QStringLiteral("UCI"),
         QStringLiteral("SPE")},
        {{
            {},
            {Kind, ChamberName, TimeRepeats},                                       // POZ
            {Kind, ChamberName, TimeRepeats, CirculationStart, CirculationMinutes,  // UCI
             Activity, FactorA},
            {Kind, ChamberName, TimeRepeats, Volume, SamplingTime, CirculationStart,  // VZO
             CirculationMinutes},
            {Kind, TimeRepeats},  // SPE
        }},
        QStringLiteral("Aktivita Ra226 [Bq]"),
        QStringLiteral("Aktivita Rn222 [Bq/l]"),
    };
    return layout;
}

const RouteTableLayout& radiumRouteTableLayout() {
    static const RouteTableLayout layout{
        {{
            {QStringLiteral("č"), 350},
            {QStringLiteral("Kód"), 850},
            {QStringLiteral("č. vzorky"), 1050},
            {QStringLiteral("Komora"), 950},
            {QStringLiteral("Popis"), 3550},
            {QStringLiteral("t[s] / Opak"), 1250},
            {QStringLiteral("V[l]"), 750},
            {QStringLiteral("Uzavretie vzorky v Em.nádobe"), 3150},
            {QStringLiteral("Koniec deemanácie"), 2150},
            {QStringLiteral("T cir.[min]"), 0},
            {QStringLiteral("Np[Imp] / t[s]"), 1550},
            {QStringLiteral("Účinnosť[1/Bq.s]"), 1850},
            {QStringLiteral("Nv[Imp] / t[s]"), 1550},
            {QStringLiteral("Čas štartu"), 2150},
            {QStringLiteral("Aktivita 226Ra [Bq/l]"), 2250},
            {QStringLiteral("Najm.vyz.akt.[Bq/l]"), 2250},
            {QStringLiteral("Najm.det.akt.[Bq/l]"), 2250},
            {QStringLiteral("NMP [Bq/l]"), 2250},
            {QStringLiteral("Rel.NMP [%]"), 0},
            {QStringLiteral("A / t1 [den] "), 1750},  // the trailing blank is the program's own
            {QStringLiteral("B / t2 [hod]"), 1750},
            {QStringLiteral("C / t3 [hod]"), 1750},
            {QStringLiteral("D / t4 [hod]"), 0},
            {QStringLiteral("N1"), 950},
            {QStringLiteral("N2"), 950},
            {QStringLiteral("N3"), 950},
        }},
        400,
        {QStringLiteral("POZ"), QStringLiteral("VZO"), QStringLiteral("UCI")},
        {{
            {},
            {Kind, ChamberName, TimeRepeats},                                        // POZ
            {Kind, ChamberName, TimeRepeats, Volume, VesselClosing, DeemanationEnd,  // UCI
             CirculationMinutes, Activity},
            {Kind, ChamberName, TimeRepeats, Volume, VesselClosing, DeemanationEnd,  // VZO
             CirculationMinutes},
            {Kind, TimeRepeats},  // SPE, from a loaded results file
        }},
        QStringLiteral("Aktivita Ra226 [Bq]"),
        QStringLiteral("Aktivita Ra226 [Bq/l]"),
    };
    return layout;
}

const RouteTableLayout& routeTableLayout(const Variant& variant) {
    return variant.isZelvan() ? radonRouteTableLayout() : radiumRouteTableLayout();
}

}  // namespace rad
