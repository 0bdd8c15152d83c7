#include "shell/command_line.h"

namespace rad {

QString programVersionText(const Variant& variant) {
    return QStringLiteral("%1 %2.%3.%4")
        .arg(variant.programName.toLower())
        .arg(RAD_VERSION_MAJOR)
        .arg(RAD_VERSION_MINOR)
        .arg(RAD_VERSION_PATCH);
}

std::optional<CommandLineAnswer> answerWithoutWindows(const Variant& variant,
                                                      const QStringList& arguments) {
    const QString name = variant.programName.toLower();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--home")) {
            ++i;  // its value is a folder, never an option
            continue;
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            return CommandLineAnswer{programVersionText(variant) + QLatin1Char('\n'), 0};
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            const QString what = variant.isZelvan() ? QStringLiteral("222Rn in water")
                                                    : QStringLiteral("226Ra by emanation");
            return CommandLineAnswer{
                QStringLiteral(
                    "usage: %1 [--home DIR]\n"
                    "\n"
                    "Laboratory program for %2 with a two-route multichannel analyser\n"
                    "on a serial line (port 0 in the settings: the analyser is simulated).\n"
                    "\n"
                    "  --home DIR   keep the settings, chamber registry and data in DIR\n"
                    "               (default: the program's own folder when it is a writable\n"
                    "               portable install, else ~/.local/share/%1)\n"
                    "  --help       print this text and end\n"
                    "  --version    print the version and end\n")
                    .arg(name, what),
                0};
        }
    }
    return std::nullopt;
}

}  // namespace rad
