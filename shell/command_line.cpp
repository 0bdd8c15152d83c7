/*
 * Reads the raw arguments before QApplication exists. classify names each argument's kind and how
 * many slots it consumes, so answerWithoutWindows and resultsFileArgument step through the list
 * alike and never mistake an option's value for a file. answerWithoutWindows checks the values of
 * --home and --lang, and stops at the first of these it meets: --help, --version, a second file or
 * an unknown option, the last two refused with exit code 2. Qt's own options and flags are stepped
 * over for QApplication to take.
 */
#include "shell/command_line.h"

#include "shell/ui_language.h"

#include <array>

namespace rad {

namespace {

// The start-up benchmark's probe: prints when the main window first shows and ends.
const QLatin1String kExitAfterShow("--exit-after-show");

// Options QApplication takes for itself, with one or two leading dashes.
// Those in the first list take a value, as the next argument or after "=".
constexpr std::array kQtOptionsWithValue = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "qwindowgeometry", "qwindowtitle",
                                            "qwindowicon",     "session",
                                            "display",         "name",
                                            "geometry",        "style",
                                            "stylesheet",      "title",
                                            "visual",          "qmljsdebugger"};
// Qt options taking no value: each is skipped as one argument.
constexpr std::array kQtFlags = {"reverse", "widgetcount", "nograb",
                                 "dograb",  "sync",        "testability"};

// The name of a Qt option without its dashes and value ("" when `a` is none).
QString qtOptionName(const QString& a) {
    // Example: "--style=fusion" gives "style"; "-platform" gives "platform", since left(-1) keeps
    // the whole name when there is no "=".
    if (!a.startsWith(QLatin1Char('-'))) return {};
    QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

bool isQtOptionWithValue(const QString& name) {
    // The names are compared exactly, case included.
    for (const char* o : kQtOptionsWithValue)
        if (name == QLatin1String(o)) return true;
    return false;
}

bool isQtFlag(const QString& name) {
    for (const char* o : kQtFlags)
        if (name == QLatin1String(o)) return true;
    return false;
}

QString usageLine(const QString& name) {
    return QStringLiteral("usage: %1 [--home DIR] [--lang sk|en] [FILE.rad]\n").arg(name);
}

// What one argument is, and how many arguments it takes.
enum class ArgumentKind { Home, Language, Version, Help, File, Skipped, Unknown };

struct Argument {
    ArgumentKind kind;
    // The width tells the caller how far to step, so an option's value is passed over with it.
    int width = 1;  // the argument and its value
};

Argument classify(const QStringList& arguments, qsizetype i) {
    const QString& a = arguments.at(i);
    // --home and --lang take the next argument as their value whatever it looks like, so "--home
    // -v" never answers the version.
    if (a == QLatin1String("--home")) return {ArgumentKind::Home, 2};
    if (a == QLatin1String("--lang")) return {ArgumentKind::Language, 2};
    if (a.startsWith(QLatin1String("--lang="))) return {ArgumentKind::Language};
    // --home=DIR and the benchmark probe are read by the start-up code from the argument list;
    // here they are only passed over.
    if (a.startsWith(QLatin1String("--home=")) || a == kExitAfterShow)
        return {ArgumentKind::Skipped};
    if (a == QLatin1String("--version") || a == QLatin1String("-v")) return {ArgumentKind::Version};
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) return {ArgumentKind::Help};
    // A lone "-" and anything without a leading dash name a file.
    if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) return {ArgumentKind::File};
    const QString qt = qtOptionName(a);
    if (isQtFlag(qt)) return {ArgumentKind::Skipped};
    // Example: "-style fusion" takes two slots, "-style=fusion" one.
    if (isQtOptionWithValue(qt))
        return {ArgumentKind::Skipped, a.contains(QLatin1Char('=')) ? 1 : 2};
    // Any other dashed argument, including a Qt option not listed above, is unknown.
    return {ArgumentKind::Unknown};
}

CommandLineAnswer refusal(const QString& name, const QString& why) {
    // A refusal carries exit code 2, goes to standard error and ends with the usage line.
    return CommandLineAnswer{
        name + QStringLiteral(": ") + why + QLatin1Char('\n') + usageLine(name), 2, true};
}

}  // namespace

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
    int files = 0;
    // Index 0 is the program's own path; i then advances by each argument's width.
    for (qsizetype i = 1; i < arguments.size();) {
        const QString& a = arguments.at(i);
        const Argument arg = classify(arguments, i);
        switch (arg.kind) {
            case ArgumentKind::Home:
                // Its value is a folder, never an option.
                if (i + 1 >= arguments.size())
                    return refusal(name, QStringLiteral("option '--home' needs a folder"));
                break;
            case ArgumentKind::Language: {
                const bool joined = a.startsWith(QLatin1String("--lang="));
                if (!joined && i + 1 >= arguments.size())
                    return refusal(name,
                                   QStringLiteral("option '--lang' needs a language: sk or en"));
                // mid(7) drops the seven characters of "--lang=", so "--lang=en" gives "en".
                const QString code = joined ? a.mid(7) : arguments.at(i + 1);
                if (!languageFromCode(code))
                    return refusal(name,
                                   QStringLiteral("unknown language '%1' (sk or en)").arg(code));
                break;
            }
            case ArgumentKind::Version:
                // Version and help return at once, so later arguments go unchecked: "prog
                // --version --bogus" prints the version with exit code 0.
                return CommandLineAnswer{programVersionText(variant) + QLatin1Char('\n'), 0};
            case ArgumentKind::Help: {
                // In the help text %1 becomes the lower-case program name (in the default data
                // path) and %2 what the variant measures.
                const QString what = variant.isZelvan() ? QStringLiteral("222Rn in water")
                                                        : QStringLiteral("226Ra by emanation");
                return CommandLineAnswer{
                    usageLine(name) +
                        QStringLiteral(
                            "\n"
                            "Laboratory program for %2 with a two-route multichannel analyser\n"
                            "on a serial line (port 0 in the settings: the analyser is "
                            "simulated).\n"
                            "\n"
                            "  --home DIR   keep the settings, chamber registry and data in DIR\n"
                            "               (default: the program's own folder when it is a "
                            "writable\n"
                            "               portable install, else ~/.local/share/%1)\n"
                            "  --lang sk|en the language of the windows, Slovak (the default) or\n"
                            "               English; kept for later starts by \"Jazyk / "
                            "Language\"\n"
                            "  FILE.rad     a results file to load once the main window is up; a\n"
                            "               relative name is taken from the current folder, not\n"
                            "               from the --home folder\n"
                            "  --help       print this text and end\n"
                            "  --version    print the version and end\n")
                            .arg(name, what),
                    0};
            }
            case ArgumentKind::File:
                // Only File arguments are counted; values taken by --home, --lang or a Qt option
                // never are.
                if (++files > 1)
                    return refusal(name, QStringLiteral("more than one file given: '%1'").arg(a));
                break;
            case ArgumentKind::Skipped:
                break;
            case ArgumentKind::Unknown:
                return refusal(name, QStringLiteral("unknown option '%1'").arg(a));
        }
        // Example: "prog --home /data x.rad" is Home at 1 with width 2, then File at 3.
        i += arg.width;
    }
    // Every argument was accepted: the windows start.
    return std::nullopt;
}

QString resultsFileArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size();) {
        const Argument arg = classify(arguments, i);
        // Only the first File argument is returned; later ones are not looked at.
        if (arg.kind == ArgumentKind::File) return arguments.at(i);
        i += arg.width;
    }
    return {};
}

}  // namespace rad
