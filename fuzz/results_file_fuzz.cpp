// A results file as "Načítaj" loads it into both route tables, in both programs.

#include "fuzz_program.h"
#include "output/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (rad::fuzz::FuzzProgram* p : {&rad::fuzz::zelvanProgram(), &rad::fuzz::morvikProgram()}) {
        p->resetState();
        const QString path = p->writeInput(QStringLiteral("DATA/fuzz.rad"), data, size);
        (void)rad::ResultsFile(p->ctx, path, rad::ResultsFileMode::Read);
    }
    return 0;
}
