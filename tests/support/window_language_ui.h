#pragma once

// The translators of one language for the life of a window test, taken off
// again so that the next test of the process starts in Slovak.

#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QList>
#include <QTranslator>

namespace rad::test {

class WindowLanguage {
public:
    explicit WindowLanguage(UiLanguage language)
        : installed_(installTranslations(*QCoreApplication::instance(), language)) {}
    ~WindowLanguage() {
        for (QTranslator* t : installed_) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;
    bool loaded() const { return !installed_.isEmpty(); }

private:
    QList<QTranslator*> installed_;
};

}  // namespace rad::test
