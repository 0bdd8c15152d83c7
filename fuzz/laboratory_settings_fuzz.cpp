// laboratorium.cfg: what a test report says of the laboratory, its methods
// and limits.

#include "fuzz_program.h"
#include "reports/laboratory_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)rad::reports::parseLaboratorySettings(rad::fuzz::bytesOf(data, size));
    return 0;
}
