/*
 * Translates between the kind text of column 1 and its KindCode, and from a code to the colour
 * that marks that kind's input cells; anything unmatched gives code 0 or no colour.
 */
#include "tables/route_row_kinds.h"

namespace rad {

int KindCode(QStringView kind) {
    if (kind == kKindPoz) return PozCode;
    if (kind == kKindUci) return UciCode;
    if (kind == kKindVzo) return VzoCode;
    if (kind == kKindSpe) return SpeCode;
    return NoKindCode;
}

std::optional<Rgb> kindMarkColour(int kindCode) {
    switch (kindCode) {
        case PozCode:
            return Rgb{255, 255, 100};
        case UciCode:
            return Rgb{100, 255, 255};
        case VzoCode:
            return Rgb{255, 150, 255};
        case SpeCode:
            return Rgb{100, 250, 100};
        default:
            return std::nullopt;
    }
}

}  // namespace rad
