/*
 * Keeps the two route table layouts as function-local statics, each built on its first call, and
 * chooses between them by variant. The headers go through QT_TRANSLATE_NOOP in the "Tables"
 * context, which marks them for translation tooling but stores the source text itself. The kind
 * texts are plain literals matching the kind constants. Callers get a const reference to an object
 * that lives until the program ends.
 */
#include "tables/route_table_layout.h"

#include <QCoreApplication>

#include "core/variant.h"

namespace rad {

const RouteTableLayout& radonRouteTableLayout() {
    // Braced in the member order of RouteTableLayout: 26 columns, header height, kind pick list,
    // marked columns, then the activity headers for UCI and for other kinds. Only column 18 has
    // width 0, so it is the one hidden column here. The marked-column entries are indexed by
    // KindCode (POZ 1, UCI 2, VZO 3, SPE 4), not by the pick-list order POZ, VZO, UCI, SPE, so a
    // list index is not a code; e.g. a UCI row marks seven cells, Activity and FactorA among them.
    static const RouteTableLayout layout{
        {{
            {QT_TRANSLATE_NOOP("Tables", "č"), 350},
            {QT_TRANSLATE_NOOP("Tables", "Kód"), 850},
            {QT_TRANSLATE_NOOP("Tables", "č. vzorky"), 1050},
            {QT_TRANSLATE_NOOP("Tables", "Komora"), 950},
            {QT_TRANSLATE_NOOP("Tables", "Popis"), 3550},
            {QT_TRANSLATE_NOOP("Tables", "t[s] / Opak"), 1250},
            {QT_TRANSLATE_NOOP("Tables", "V[l]"), 750},
            {QT_TRANSLATE_NOOP("Tables", "Čas odberu"), 2150},
            {QT_TRANSLATE_NOOP("Tables", "Začiatok cirkulácie"), 2150},
            {QT_TRANSLATE_NOOP("Tables", "T cir.[min]"), 1250},
            {QT_TRANSLATE_NOOP("Tables", "Np[Imp] / t[s]"), 1550},
            {QT_TRANSLATE_NOOP("Tables", "Účinnosť [1/Bq.s]"), 1850},
            {QT_TRANSLATE_NOOP("Tables", "Nv[Imp] / t[s]"), 1550},
            {QT_TRANSLATE_NOOP("Tables", "Čas štartu"), 2150},
            {QT_TRANSLATE_NOOP("Tables", "Aktivita 222Rn [Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Nejm.vyz.akt.[Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Nejm.det.akt.[Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "NMP[Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Rel.NMP[%]"), 0},
            {QT_TRANSLATE_NOOP("Tables", "A / t1 [den] "),
             1750},  // the trailing blank is the program's own
            {QT_TRANSLATE_NOOP("Tables", "B / t2 [hod]"), 1750},
            {QT_TRANSLATE_NOOP("Tables", "C / t3 [hod]"), 1750},
            {QT_TRANSLATE_NOOP("Tables", "D / t4 [hod]"), 1750},
            {QT_TRANSLATE_NOOP("Tables", "N1"), 950},
            {QT_TRANSLATE_NOOP("Tables", "N2"), 950},
            {QT_TRANSLATE_NOOP("Tables", "N3"), 950},
        }},
        400,
        {QStringLiteral("POZ"), QStringLiteral("VZO"),
         QStringLiteral("UCI"),   // row kinds, not translated
         QStringLiteral("SPE")},  // row kinds, not translated
        {{
            {},
            {Kind, ChamberName, TimeRepeats},                                       // POZ
            {Kind, ChamberName, TimeRepeats, CirculationStart, CirculationMinutes,  // UCI
             Activity, FactorA},
            {Kind, ChamberName, TimeRepeats, Volume, SamplingTime, CirculationStart,  // VZO
             CirculationMinutes},
            {Kind, TimeRepeats},  // SPE
        }},
        QT_TRANSLATE_NOOP("Tables", "Aktivita Ra226 [Bq]"),
        QT_TRANSLATE_NOOP("Tables", "Aktivita Rn222 [Bq/l]"),
    };
    // The same object is returned on every call, so callers may keep the reference.
    return layout;
}

// Radium layout: columns 9, 18 and 22 have width 0, and the kind list stops at UCI, yet the SPE
// entry of the marked columns is kept.
const RouteTableLayout& radiumRouteTableLayout() {
    // Columns 7 and 8 are read here as VesselClosing and DeemanationEnd, the same numbers as
    // SamplingTime and CirculationStart. UCI and VZO both mark volume, both times and column 9;
    // UCI adds only Activity, with no FactorA, unlike the radon layout.
    static const RouteTableLayout layout{
        {{
            {QT_TRANSLATE_NOOP("Tables", "č"), 350},
            {QT_TRANSLATE_NOOP("Tables", "Kód"), 850},
            {QT_TRANSLATE_NOOP("Tables", "č. vzorky"), 1050},
            {QT_TRANSLATE_NOOP("Tables", "Komora"), 950},
            {QT_TRANSLATE_NOOP("Tables", "Popis"), 3550},
            {QT_TRANSLATE_NOOP("Tables", "t[s] / Opak"), 1250},
            {QT_TRANSLATE_NOOP("Tables", "V[l]"), 750},
            {QT_TRANSLATE_NOOP("Tables", "Uzavretie vzorky v Em.nádobe"), 3150},
            {QT_TRANSLATE_NOOP("Tables", "Koniec deemanácie"), 2150},
            {QT_TRANSLATE_NOOP("Tables", "T cir.[min]"), 0},
            {QT_TRANSLATE_NOOP("Tables", "Np[Imp] / t[s]"), 1550},
            {QT_TRANSLATE_NOOP("Tables", "Účinnosť[1/Bq.s]"), 1850},
            {QT_TRANSLATE_NOOP("Tables", "Nv[Imp] / t[s]"), 1550},
            {QT_TRANSLATE_NOOP("Tables", "Čas štartu"), 2150},
            {QT_TRANSLATE_NOOP("Tables", "Aktivita 226Ra [Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Najm.vyz.akt.[Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Najm.det.akt.[Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "NMP [Bq/l]"), 2250},
            {QT_TRANSLATE_NOOP("Tables", "Rel.NMP [%]"), 0},
            {QT_TRANSLATE_NOOP("Tables", "A / t1 [den] "),
             1750},  // the trailing blank is the program's own
            {QT_TRANSLATE_NOOP("Tables", "B / t2 [hod]"), 1750},
            {QT_TRANSLATE_NOOP("Tables", "C / t3 [hod]"), 1750},
            {QT_TRANSLATE_NOOP("Tables", "D / t4 [hod]"), 0},
            {QT_TRANSLATE_NOOP("Tables", "N1"), 950},
            {QT_TRANSLATE_NOOP("Tables", "N2"), 950},
            {QT_TRANSLATE_NOOP("Tables", "N3"), 950},
        }},
        400,
        {QStringLiteral("POZ"), QStringLiteral("VZO"),
         QStringLiteral("UCI")},  // row kinds, not translated
        {{
            {},
            {Kind, ChamberName, TimeRepeats},                                        // POZ
            {Kind, ChamberName, TimeRepeats, Volume, VesselClosing, DeemanationEnd,  // UCI
             CirculationMinutes, Activity},
            {Kind, ChamberName, TimeRepeats, Volume, VesselClosing, DeemanationEnd,  // VZO
             CirculationMinutes},
            {Kind, TimeRepeats},  // SPE, from a loaded results file
        }},
        QT_TRANSLATE_NOOP("Tables", "Aktivita Ra226 [Bq]"),
        QT_TRANSLATE_NOOP("Tables", "Aktivita Ra226 [Bq/l]"),
    };
    // The same object is returned on every call, so callers may keep the reference.
    return layout;
}

// Only a variant whose isZelvan() is true gets the radon layout; every other variant gets the
// radium one.
const RouteTableLayout& routeTableLayout(const Variant& variant) {
    return variant.isZelvan() ? radonRouteTableLayout() : radiumRouteTableLayout();
}

}  // namespace rad
