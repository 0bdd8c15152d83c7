// The settings file as both programs read it at start-up.

#include "core/settings_file.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (rad::fuzz::FuzzProgram* p : {&rad::fuzz::zelvanProgram(), &rad::fuzz::morvikProgram()}) {
        p->resetState();
        p->writeInput(p->ctx.variant.settingsFileName, data, size);
        (void)rad::SettingsFile(p->ctx, rad::SettingsMode::Read);
    }
    return 0;
}
