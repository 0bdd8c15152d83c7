// The service password file as the password dialogs read it.

#include "core/password_store.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    const QString path = p.writeInput(rad::passwordFileName(), data, size);
    const rad::PasswordFile file = rad::readPasswordFile(path);
    (void)file.hashFor(rad::ServicePassword::First);
    (void)file.hashFor(rad::ServicePassword::Second);
    return 0;
}
