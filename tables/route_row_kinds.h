#pragma once

// The kinds of a route table row and their `KindCode`s. The kind is the text
// of column 1; an empty cell is a row not in use.

#include "tables/route_table.h"

#include <QStringView>

#include <optional>

namespace rad {

inline constexpr QStringView kKindPoz = u"POZ";  // background of a chamber
inline constexpr QStringView kKindVzo = u"VZO";  // water sample
inline constexpr QStringView kKindUci = u"UCI";  // efficiency standard
inline constexpr QStringView kKindSpe = u"SPE";  // spectrum only, saved to a file
inline constexpr QStringView kKindPrb = u"PRB";  // check of the working point

// The numbers MarkRowForKind takes. PRB has none: its rows are never marked.
enum KindCodeValue : int { NoKindCode = 0, PozCode = 1, UciCode = 2, VzoCode = 3, SpeCode = 4 };

// The code of a kind text; 0 for an empty cell, PRB and any other text.
int KindCode(QStringView kind);

// The background that marks the input cells of a kind; nothing for code 0
// and for any code other than 1 to 4.
std::optional<Rgb> kindMarkColour(int kindCode);

}  // namespace rad
