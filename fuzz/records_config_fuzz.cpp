// zaznamy.cfg: which store keeps the records, and the server's settings.

#include "fuzz_program.h"
#include "records/records_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rad::records::RecordsSettingsRead read =
        rad::records::parseRecordsSettings(rad::fuzz::bytesOf(data, size));
    // A file that is read whole names a station that can stand in an entry.
    if (read.settings.server && !rad::records::isStationName(read.settings.server->station))
        __builtin_trap();
    if (read.problem) (void)read.problem->message();
    return 0;
}
