// radtool: the headless companion of zelvan and morvik.

#include "cli.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return rad::runRadtool(QCoreApplication::arguments().mid(1), std::cout, std::cerr);
}
