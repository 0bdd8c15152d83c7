#pragma once

// The settings file (zelvan.cfg / morvik.cfg): a flat binary record with
// fixed byte positions in the program folder, holding every persistent field
// of ProgramState.

#include "core/result.h"

#include <QString>

#include <vector>

namespace rad {

struct Context;
struct ProgramState;

enum class SettingsFieldType { Int16, Single, Text };

// One field of the settings file, in file order.
struct SettingsField {
    QString name;       // the field's name in ProgramState
    int route;          // 1 or 2 for per-route fields, 0 otherwise
    qsizetype offset;   // from 0
    SettingsFieldType type;
    qsizetype width;    // bytes
};

// The fields both programs store, in the order they are processed.
const std::vector<SettingsField>& settingsLayout();

// Read or write one field's value in the state.
struct SettingsValue {
    std::int16_t i16 = 0;
    float f32 = 0;
    QString text;
};
SettingsValue settingsFieldValue(const ProgramState& state, const SettingsField& field);
void setSettingsFieldValue(ProgramState& state, const SettingsField& field, const SettingsValue& v);

enum class SettingsMode : std::int16_t { Write = 1, Read = 2 };

// `SettingsFile`(1) writes every persistent field, `SettingsFile`(2) reads them
// and applies the read checks. The outcome goes to status panel 1 or to a
// message box; the returned status says whether the file was processed.
Status SettingsFile(Context& ctx, SettingsMode mode);

// The read checks, applied to the values in memory (also to those a short
// file did not hold).
void applySettingsReadChecks(ProgramState& state);

// The header of column 17 of both route tables for the current FactorS.
QString column17HeaderFor(float factorS);

}  // namespace rad
