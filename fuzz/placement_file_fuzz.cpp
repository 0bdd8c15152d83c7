// The window placement file (MDI_ZELVAN.INI / MDI_MORVIK.INI) as the main
// window applies it: its values, the plan, and the twips turned into pixels.

#include "core/placement_file.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rad::PlacementValues values = rad::parsePlacementFile(rad::fuzz::bytesOf(data, size));
    const rad::PlacementPlan plan = rad::planPlacement(values);
    for (const auto& twips : {plan.top, plan.left, plan.width, plan.height}) {
        if (twips) {
            (void)rad::twipsToPixels(*twips, 96.0);
            (void)rad::twipsToPixels(*twips, 144.0);
        }
    }
    return 0;
}
