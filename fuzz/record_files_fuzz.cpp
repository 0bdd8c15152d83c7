// The efficiency (.UCI) and background (.POZ) records of a chamber: read as
// the history windows read them, and appended to as an accepted calibration
// or background appends, which first checks what the file holds.

#include "chambers/record_files.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = rad::fuzz::bytesOf(data, size);
    (void)rad::ParseEfficiencyRecord(bytes, QStringLiteral("K1.UCI"));
    (void)rad::ParseBackgroundRecord(bytes, QStringLiteral("K1.POZ"));

    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    const QString uci = p.writeInput(QStringLiteral("UCI/K1.UCI"), data, size);
    (void)rad::SaveEfficiencyRecord(p.ctx, uci, QStringLiteral("01.02.2023 10:30"), 0.125f);
    const QString poz = p.writeInput(QStringLiteral("POZ/K1.POZ"), data, size);
    (void)rad::SaveBackgroundRecord(p.ctx, poz, QStringLiteral("01.02.2023 10:30"), 250.0f, 3600);
    return 0;
}
