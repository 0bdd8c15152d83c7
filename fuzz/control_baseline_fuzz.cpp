// kontrola.cfg: the baseline entries of each chamber's control charts.

#include "chambers/control_baseline.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)rad::control::parseBaselines(rad::fuzz::bytesOf(data, size));
    return 0;
}
