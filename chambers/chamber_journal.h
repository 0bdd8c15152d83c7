#pragma once

// The chamber registry's changes in the technical records: komory.cfg as it
// was and as it was just written, compared chamber by chamber.

#include <QByteArray>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace rad {

struct Context;

// A change of the stored registry that is nothing but one chamber's new
// efficiency or background: a calibration.
struct Calibration {
    QString chamber;
    QString what;  // "efficiency" or "background"
    QJsonObject before;
    QJsonObject after;
};

struct ChamberChanges {
    // Chambers added, removed or renamed, by their place in the list, and
    // chambers whose stored fields changed.
    QJsonObject details;
    bool any = false;
    // Set when every change is a calibration of the chambers they name.
    std::vector<Calibration> calibrations;
};

ChamberChanges compareChamberFiles(const QByteArray& before, const QByteArray& after);

// Journals what a save of komory.cfg changed: each calibration as a
// `calibration` entry naming the chamber's record file, anything else as one
// `chambers` entry. Nothing when the stored registry is as it was.
void journalChamberChanges(Context& ctx, const QByteArray& before, const QByteArray& after);

}  // namespace rad
