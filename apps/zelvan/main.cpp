/*
 * Starts the desktop program with the zelvan variant and the command line.
 */
#include "shell/desktop_program_ui.h"
#include "core/variant.h"

int main(int argc, char** argv) {
    return rad::runDesktopProgram(rad::zelvanVariant(), argc, argv);
}
