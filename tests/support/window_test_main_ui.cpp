// Entry of the window tests: one QApplication (offscreen) for all of them, on
// a temporary home.
#include "support/test_home.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    rad::test::useTemporaryHome();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
