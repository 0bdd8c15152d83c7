#include "core/change_listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace rad {
namespace {

// A window that follows the registry may close while a save tells everyone,
// or outlive the program's context at shutdown; neither may call into a
// dead object.
TEST(ChangeListeners, EndedSubscriptionsAreNeverCalled) {
    std::vector<int> calls;
    auto listeners = std::make_unique<ChangeListeners>();
    ChangeListeners::Subscription first = listeners->subscribe([&] { calls.push_back(1); });
    std::optional<ChangeListeners::Subscription> second;
    // The first one, when told, ends the second before its turn.
    ChangeListeners::Subscription closer = listeners->subscribe([&] {
        calls.push_back(3);
        second.reset();
    });
    second = listeners->subscribe([&] { calls.push_back(2); });

    listeners->notify();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    first.reset();
    calls.clear();
    listeners->notify();
    EXPECT_EQ(calls, (std::vector<int>{3}));

    // The listeners go first; the subscriptions end afterwards without harm.
    listeners.reset();
    closer.reset();
}

}  // namespace
}  // namespace rad
