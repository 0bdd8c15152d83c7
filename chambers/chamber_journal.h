#pragma once

// The chamber registry's changes in the technical records: komory.cfg as it
// was and as it was just written, compared chamber by chamber.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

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

// Journals what a save of komory.cfg changed: a change that is nothing but
// one value of a chamber as a `calibration` entry, anything else as one
// `chambers` entry. Nothing when the stored registry is as it was. No record
// file gained anything by such a save, so none is named.
void journalChamberChanges(Context& ctx, const QByteArray& before, const QByteArray& after);

// A calibration the operator accepted and the program stored: the chamber,
// what was calibrated ("efficiency" or "background"), and the record file
// that gained the value (none when no file grew).
struct StoredCalibration {
    QString chamber;
    QString what;
    std::optional<QString> grownRecordFile;
};

// Journals a save of komory.cfg made for `calibration`: one `calibration`
// entry with the chamber's stored fields before and after, written whenever
// the registry or a record file changed; whatever else the save changed
// (the list edited in memory beforehand) is journaled as by
// journalChamberChanges.
void journalCalibration(Context& ctx, const QByteArray& before, const QByteArray& after,
                        const StoredCalibration& calibration);

}  // namespace rad
