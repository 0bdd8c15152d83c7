/*
 * Checks that a default test context builds with the ZELVAN variant's title.
 */
#include "support/test_context.h"

#include <gtest/gtest.h>

TEST(Smoke, ContextBuilds) {
    rad::test::TestContext t;
    EXPECT_EQ(t.ctx.variant.title, "ZELVAN");
}
