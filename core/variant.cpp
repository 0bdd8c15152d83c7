/*
 * Holds the two program variants as function-local statics built on first use, each listed in
 * Variant's member order. The four bools stand, in order, for keepsBackgroundRecords,
 * paintSplashBeforeStartup, placementBeforeSettingsOnExit and tileRestoresRouteWindows.
 */
#include "core/variant.h"

namespace rad {

const Variant& zelvanVariant() {
    static const Variant v{
        ProgramKind::Zelvan,
        QStringLiteral("zelvan"),
        QStringLiteral("ZELVAN"),
        QStringLiteral("zelvan.cfg"),
        150,
        QStringLiteral("MDI_ZELVAN.INI"),
        {QStringLiteral("UCI"), QStringLiteral("POZ"), QStringLiteral("PLT"), QStringLiteral("DATA")},
        true,
        false,
        false,
        true,
        QStringLiteral("Ctrl+P"),
        QStringLiteral("Ctrl+N"),
    };
    return v;
}

// Besides its names, it differs from zelvan in file size, in lacking the POZ folder, in all four
// flags and in both shortcuts.
const Variant& morvikVariant() {
    static const Variant v{
        ProgramKind::Morvik,
        QStringLiteral("morvik"),
        QStringLiteral("MORVIK"),
        QStringLiteral("morvik.cfg"),
        158,
        QStringLiteral("MDI_MORVIK.INI"),
        {QStringLiteral("UCI"), QStringLiteral("PLT"), QStringLiteral("DATA")},
        false,
        true,
        true,
        false,
        QStringLiteral("Ctrl+V"),
        QStringLiteral("Ctrl+K"),
    };
    return v;
}

}  // namespace rad
