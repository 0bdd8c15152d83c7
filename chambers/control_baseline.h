#pragma once

// kontrola.cfg in the program folder: the baselines the operator froze for
// the control charts, one text line per chamber and kind,
//   NAME;efficiency|background;FIRST;LAST
// NAME as in the registry without its trailing blanks, FIRST and LAST the
// entry numbers of the record (from 1, both included, FIRST <= LAST). Lines
// end in CR LF when written; LF alone is read as well. Empty lines are
// skipped. A name may itself hold ";": the last three fields are split off
// from the right.

#include "chambers/control_chart.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rad::control {

enum class Kind { Efficiency, Background };

// "efficiency" or "background".
QString kindKeyword(Kind kind);
std::optional<Kind> kindFromKeyword(const QString& word);

// "kontrola.cfg"
QString baselineFileName();

struct Baseline {
    QString name;  // without trailing blanks
    Kind kind = Kind::Efficiency;
    BaselineRange range;
    friend bool operator==(const Baseline&, const Baseline&) = default;
};

// The registry's 10-character name as kontrola.cfg and radtool write it.
QString trimmedName(const QString& registryName);

struct Baselines {
    std::vector<Baseline> lines;
    // One sentence per line that could not be read ("kontrola.cfg, riadok 3:
    // ..."); such a line gives its chamber no baseline.
    QStringList problems;

    const Baseline* find(const QString& name, Kind kind) const;
    // Adds or replaces the baseline of the name and kind.
    void set(const Baseline& baseline);
    // Drops the baseline of the name and kind.
    void remove(const QString& name, Kind kind);
};

Baselines parseBaselines(const QByteArray& text);
// The file at `path`; a missing file holds no baselines. A file that cannot
// be read gives one problem.
Baselines readBaselines(const QString& path);
QByteArray formatBaselines(const Baselines& baselines);
Status writeBaselines(const QString& path, const Baselines& baselines);

}  // namespace rad::control
