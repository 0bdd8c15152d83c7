// Entry of the logic tests: GoogleTest's own, on a temporary home.
#include "support/test_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    rad::test::useTemporaryHome();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
