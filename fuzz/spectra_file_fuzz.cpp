// A spectrum file (.SP1/.SP2) as the spectra window loads it.

#include "fuzz_program.h"
#include "spectra/spectra_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    const QString path = p.writeInput(QStringLiteral("DATA/fuzz.SP1"), data, size);
    (void)rad::SpectraFile(p.ctx, rad::SpectraDirection::Read, path);
    return 0;
}
