// WaitSeconds on the fake clock: it waits more than its time, wakes at least
// every 100 ms, and ends early on the operator's stop.

#include "shell/program.h"
#include "device/wait_seconds.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>

namespace rad {
namespace {

// The scripted operator, with something that happens while the program waits.
class EventfulOperator final : public test::ScriptedOperator {
public:
    explicit EventfulOperator(FakeClock& clock) : ScriptedOperator(&clock) {}
    void waitUntil(std::int64_t deadlineMs) override {
        ScriptedOperator::waitUntil(deadlineMs);
        if (duringWait) duringWait();
    }
    std::function<void()> duringWait;
};

struct WaitRig {
    QTemporaryDir dir;
    FakeClock clock;
    EventfulOperator op{clock};
    Program program{zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
    std::int64_t now() const { return clock.monotonicMs(); }
};

TEST(WaitSeconds, WaitsMoreThanItsTimeAndWakesEvery100Ms) {
    WaitRig r;
    const std::int64_t start = r.now();
    WaitSeconds(r.ctx, 1.5f);
    EXPECT_GT(r.now() - start, 1500);
    EXPECT_LE(r.now() - start, 1501);
    EXPECT_GE(r.op.waitCalls, 15);

    const std::int64_t again = r.now();
    WaitSeconds(r.ctx, 0);
    EXPECT_LE(r.now() - again, 1);
}

TEST(WaitSeconds, EndsWithin100MsOfAStop) {
    WaitRig r;
    const std::int64_t pressedAt = r.now() + 2345;
    r.op.duringWait = [&] {
        if (r.now() >= pressedAt) r.ctx.state.RunState = 2;
    };
    WaitSeconds(r.ctx, 60);
    EXPECT_GE(r.now(), pressedAt);
    EXPECT_LE(r.now() - pressedAt, 100);

    // A stop already pending: no wait at all.
    const std::int64_t before = r.now();
    WaitSeconds(r.ctx, 60);
    EXPECT_EQ(r.now(), before);
}

}  // namespace
}  // namespace rad
