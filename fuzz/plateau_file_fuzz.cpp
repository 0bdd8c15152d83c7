// A plateau file (.plt) as "Načítaj" of the working-point window loads it
// into the grid and both charts.

#include "fuzz_program.h"
#include "workingpoint/plateau_display.h"
#include "workingpoint/plateau_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    static rad::PlateauView view;
    const QString path = p.writeInput(QStringLiteral("fuzz.plt"), data, size);
    (void)rad::LoadPlateauFile(p.ctx, view, p.program.plateauTable, path);
    return 0;
}
