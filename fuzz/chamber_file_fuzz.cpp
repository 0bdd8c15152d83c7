// komory.cfg as the programs load it into the chamber registry, and the
// registry's look-ups over what was loaded.

#include "chambers/chamber_registry.h"
#include "fuzz_program.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    p.writeInput(rad::chamberFileName(), data, size);
    rad::LoadChambers(p.ctx);
    // A table row names one chamber; a few look-ups stand for them.
    const auto& chambers = p.ctx.chambers.Chambers;
    for (std::size_t i = 0; i < std::min<std::size_t>(chambers.size(), 3); ++i)
        (void)rad::LookupChamberEfficiency(p.ctx.chambers, chambers[i].Name);
    return 0;
}
