/*
 * Maps the binary settings file onto ProgramState through one table of named fields, each with a
 * byte offset, type and width. buildLayout fills that table once. withField turns a field's name
 * and route into a reference to the matching member, and settingsFieldValue and
 * setSettingsFieldValue move values between the state and a SettingsValue. SettingsFile either
 * reads the whole file, patches bytes into it and writes it back atomically, or decodes each field
 * whose bytes are present. After a read it applies the range checks, sets the column 17 header and
 * announces the header change.
 */
#include "core/settings_file.h"

#include <QCoreApplication>

#include "core/binary_io.h"
#include "core/context.h"
#include "core/file_io.h"

namespace rad {

namespace {

using T = SettingsFieldType;

// Per-route blocks repeat at a fixed stride: route r starts at 10 + 46*(r-1), so route 1 spans
// 10-55 and route 2 spans 56-101. Route 2's PlateauRelSlope ends at 56+42+4 = 102, bytes 102-103
// belong to no field, and the shared fields resume at 104.
std::vector<SettingsField> buildLayout() {
    std::vector<SettingsField> f;
    f.push_back({QStringLiteral("ComPort"), 0, 0, T::Int16, 2});
    f.push_back({QStringLiteral("RowCount"), 0, 4, T::Int16, 2});
    for (int r = 1; r <= 2; ++r) {
        const qsizetype base = 10 + 46 * (r - 1);
        f.push_back({QStringLiteral("StandardActivity"), r, base + 0, T::Single, 4});
        f.push_back({QStringLiteral("StandardNumber"), r, base + 4, T::Text, 20});
        f.push_back({QStringLiteral("StandardRefDate"), r, base + 24, T::Text, 10});
        f.push_back({QStringLiteral("StandardEfficiency"), r, base + 34, T::Single, 4});
        f.push_back({QStringLiteral("PlateauLength"), r, base + 38, T::Single, 4});
        f.push_back({QStringLiteral("PlateauRelSlope"), r, base + 42, T::Single, 4});
    }
    f.push_back({QStringLiteral("RouteCoefficient1"), 0, 104, T::Single, 4});
    f.push_back({QStringLiteral("RouteCoefficient2"), 0, 108, T::Single, 4});
    f.push_back({QStringLiteral("HighVoltage1"), 0, 112, T::Single, 4});
    f.push_back({QStringLiteral("HighVoltage2"), 0, 116, T::Single, 4});
    for (int r = 1; r <= 2; ++r) {
        // Window block of 8 bytes per route: route 1 takes 120-127 and route 2 takes 128-135, so
        // the next field starts at 136.
        const qsizetype base = 120 + 8 * (r - 1);
        f.push_back({QStringLiteral("RoiFrom"), r, base + 0, T::Int16, 2});
        f.push_back({QStringLiteral("RoiTo"), r, base + 2, T::Int16, 2});
        f.push_back({QStringLiteral("PlateauRoiFrom"), r, base + 4, T::Int16, 2});
        f.push_back({QStringLiteral("PlateauRoiTo"), r, base + 6, T::Int16, 2});
    }
    f.push_back({QStringLiteral("StatConstNva"), 0, 136, T::Single, 4});
    f.push_back({QStringLiteral("StatConstNda"), 0, 140, T::Single, 4});
    f.push_back({QStringLiteral("ResultsAsNda"), 0, 144, T::Int16, 2});
    // FactorS ends at byte 150, zelvan's file size. morvik's four-field trailer at 150 then fills
    // the file up to 158.
    f.push_back({QStringLiteral("FactorS"), 0, 146, T::Single, 4});
    return f;
}

// Positions 3-4: written as 0 by zelvan; morvik keeps a value there.
constexpr qsizetype kReservedOffset = 2;
// morvik's four trailing reserved fields, written as 0 and never read.
constexpr qsizetype kMorvikTrailerOffset = 150;

// Calls apply with a reference to the member that the name and route select. A name not listed
// calls nothing, so a value read for it is dropped and a write stores SettingsValue's defaults.
template <typename F>
void withField(ProgramState& s, const SettingsField& f, F&& apply) {
    const int r = f.route;
    const QString& n = f.name;
    if (n == u"ComPort") return apply(s.ComPort);
    if (n == u"RowCount") return apply(s.RowCount);
    if (n == u"StandardActivity") return apply(s.StandardActivity[r]);
    if (n == u"StandardNumber") return apply(s.StandardNumber[r]);
    if (n == u"StandardRefDate") return apply(s.StandardRefDate[r]);
    if (n == u"StandardEfficiency") return apply(s.StandardEfficiency[r]);
    if (n == u"PlateauLength") return apply(s.PlateauLength[r]);
    if (n == u"PlateauRelSlope") return apply(s.PlateauRelSlope[r]);
    if (n == u"RouteCoefficient1") return apply(s.RouteCoefficient1);
    if (n == u"RouteCoefficient2") return apply(s.RouteCoefficient2);
    if (n == u"HighVoltage1") return apply(s.HighVoltage1);
    if (n == u"HighVoltage2") return apply(s.HighVoltage2);
    if (n == u"RoiFrom") return apply(s.RoiFrom[r]);
    if (n == u"RoiTo") return apply(s.RoiTo[r]);
    if (n == u"PlateauRoiFrom") return apply(s.PlateauRoiFrom[r]);
    if (n == u"PlateauRoiTo") return apply(s.PlateauRoiTo[r]);
    if (n == u"StatConstNva") return apply(s.StatConstNva);
    if (n == u"StatConstNda") return apply(s.StatConstNda);
    if (n == u"ResultsAsNda") return apply(s.ResultsAsNda);
    if (n == u"FactorS") return apply(s.FactorS);
}

// Resets an invalid window to 1..255. For example 40..30 (reversed) and 0..100 (nonpositive start)
// both become 1..255, while 30..40 stays as it is.
void fixWindow(std::int16_t& first, std::int16_t& last) {
    if (last < first || first <= 0 || last <= 0) {
        first = 1;
        last = 255;
    }
}

void failure(Context& ctx) {
    ctx.op.message(
        {QCoreApplication::translate("Core", "Nastala chyba pri čítaní/zápise do súboru ") +
             ctx.variant.settingsFileCaps(),
         QCoreApplication::translate("Core", "Chyba"), Icon::Exclamation});
}

}  // namespace

// Built on the first call and shared afterwards. C++ makes the initialization of a function-local
// static thread-safe.
const std::vector<SettingsField>& settingsLayout() {
    static const std::vector<SettingsField> layout = buildLayout();
    return layout;
}

SettingsValue settingsFieldValue(const ProgramState& state, const SettingsField& field) {
    SettingsValue v;
    // The const_cast only lets the reader share withField with the writer; this lambda reads the
    // member and never assigns it.
    withField(const_cast<ProgramState&>(state), field, [&](auto& member) {
        using M = std::decay_t<decltype(member)>;
        // Only the branch matching the member's type is compiled, so each field fills just its own
        // slot of SettingsValue and the other slots keep their defaults.
        if constexpr (std::is_same_v<M, std::int16_t>) v.i16 = member;
        if constexpr (std::is_same_v<M, float>) v.f32 = member;
        if constexpr (std::is_same_v<M, QString>) v.text = member;
    });
    return v;
}

void setSettingsFieldValue(ProgramState& state, const SettingsField& field,
                           const SettingsValue& v) {
    withField(state, field, [&](auto& member) {
        using M = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<M, std::int16_t>) member = v.i16;
        if constexpr (std::is_same_v<M, float>) member = v.f32;
        if constexpr (std::is_same_v<M, QString>) member = v.text;
    });
}

QString column17HeaderFor(float factorS) {
        // The header is kept in its source text, as the results file holds it;
    // the tables translate it on display.
    return factorS == 0 ? QStringLiteral(QT_TRANSLATE_NOOP("Tables", "NMP [Bq/l]"))
                        : QStringLiteral(QT_TRANSLATE_NOOP("Tables", "KSN [Bq/l]"));
}

// Out-of-range values fall back to defaults: a ComPort outside 0-16 becomes 1 (17 becomes 1), and
// a RowCount outside 1-20 becomes 10 (0 and 21 both become 10).
void applySettingsReadChecks(ProgramState& s) {
    if (s.ComPort > 16 || s.ComPort < 0) s.ComPort = 1;
    if (s.RowCount > 20 || s.RowCount <= 0) s.RowCount = 10;
    for (int r = 1; r <= 2; ++r) {
        fixWindow(s.RoiFrom[r], s.RoiTo[r]);
        fixWindow(s.PlateauRoiFrom[r], s.PlateauRoiTo[r]);
    }
}

// Both modes start from the file's current bytes, so in a write any byte the layout does not cover
// keeps its value.
Status SettingsFile(Context& ctx, SettingsMode mode) {
    const QString path = ctx.path(ctx.variant.settingsFileName);
    const bool morvik = !ctx.variant.isZelvan();

    // Both modes work on the file as it stands; a missing one is created empty.
    if (const Status created = fileio::ensureExists(path); !created) {
        failure(ctx);
        return created;
    }
    auto contents = fileio::readAll(path);
    if (!contents) {
        failure(ctx);
        return contents.error();
    }
    QByteArray data = std::move(contents).value();

    if (mode == SettingsMode::Write) {
        bin::writeI16(data, 0, ctx.state.ComPort);
        // Bytes 2-3 have no layout field. zelvan always writes 0 there, and morvik writes its
        // Reserved value back.
        bin::writeI16(data, kReservedOffset, morvik ? ctx.state.Reserved : std::int16_t(0));
        for (const SettingsField& f : settingsLayout()) {
            const SettingsValue v = settingsFieldValue(ctx.state, f);
            switch (f.type) {
                case T::Int16:
                    bin::writeI16(data, f.offset, v.i16);
                    break;
                case T::Single:
                    bin::writeF32(data, f.offset, v.f32);
                    break;
                case T::Text:
                    bin::writeText(data, f.offset, f.width, v.text);
                    break;
            }
        }
        if (morvik) {
            // Offsets 150, 152, 154 and 156.
            for (int i = 0; i < 4; ++i) bin::writeI16(data, kMorvikTrailerOffset + 2 * i, 0);
        }
        // On failure the failed-save counter grows and the message box shows. The status panel is
        // only updated after a successful write.
        if (const Status written = fileio::writeAtomically(path, data); !written) {
            ++ctx.failedSaves;
            failure(ctx);
            return written;
        }
        ctx.op.setStatus(1, QCoreApplication::translate("Core", "Nastavenie uložené do ") +
                                ctx.variant.settingsFileCaps());
        return Ok{};
    }

    // Read: a field whose bytes lie beyond the end of a short file keeps its value.
    if (morvik) {
        // Only morvik reads Reserved there; when the read yields nothing, Reserved keeps its
        // value.
        if (auto v = bin::readI16(data, kReservedOffset)) ctx.state.Reserved = *v;
    }
    for (const SettingsField& f : settingsLayout()) {
        SettingsValue v;
        switch (f.type) {
            case T::Int16:
                // continue skips setSettingsFieldValue, so a field absent from the file keeps its
                // in-memory value instead of being set to 0.
                if (auto x = bin::readI16(data, f.offset))
                    v.i16 = *x;
                else
                    continue;
                break;
            case T::Single:
                if (auto x = bin::readF32(data, f.offset))
                    v.f32 = *x;
                else
                    continue;
                break;
            case T::Text:
                if (auto x = bin::readText(data, f.offset, f.width))
                    v.text = *x;
                else
                    continue;
                break;
        }
        setSettingsFieldValue(ctx.state, f, v);
    }
    // The checks run only after every field is in, so each window's from and to values are judged
    // as a pair.
    applySettingsReadChecks(ctx.state);
    // The header follows the FactorS just read; views are told afterwards so they show the new
    // header.
    ctx.state.Column17Header = column17HeaderFor(ctx.state.FactorS);
    ctx.notifyHeadersChanged();
    ctx.op.setStatus(1, QCoreApplication::translate("Core", "Nastavenie prečítané z ") +
                            ctx.variant.settingsFileCaps());
    return Ok{};
}

}  // namespace rad
