// ports.cfg, read each time a port is opened, and the device each port number opens.

#include "device/port_paths.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    p.writeInput(rad::portOverrideFileName(), data, size);
    // The file is read at every open; the first, the last and the ports beside the range.
    for (int port : {0, rad::kFirstPort, 2, rad::kLastPort, rad::kLastPort + 1})
        (void)rad::devicePathForPort(p.ctx, port);
    return 0;
}
