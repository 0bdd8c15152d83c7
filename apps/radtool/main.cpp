// radtool: the headless companion of zelvan and morvik.

#include "cli.h"
#include "print_command_ui.h"
#include "shell/qt_translations.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    // Only `print` and `sample label` draw pages and need a (display-free) QGuiApplication.
    if (rad::asksForPages(arguments)) return rad::runWithPages(argc, argv);
    QCoreApplication app(argc, argv);
    // radtool speaks English: the programs' messages it passes on are taken
    // from the English catalogue, as the windows' are with --lang en.
    rad::installTranslations(app, rad::UiLanguage::English);
    return rad::runRadtool(QCoreApplication::arguments().mid(1), std::cout, std::cerr);
}
