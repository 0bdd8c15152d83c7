// iso11929.cfg: the probabilities and relative uncertainties of the
// characteristic limits.

#include "analysis/iso11929_settings.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)rad::iso11929::parseSettings(rad::fuzz::bytesOf(data, size));
    return 0;
}
