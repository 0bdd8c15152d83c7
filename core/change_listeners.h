#pragma once

// Callbacks that follow a piece of shared state (the chamber registry, for
// one): whoever changes the state calls notify(), and everyone showing it
// hears of it. A callback stays registered while its subscription lives;
// whichever of the two goes first, nothing dangles.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace rad {

class ChangeListeners {
    using Callback = std::function<void()>;
    using List = std::vector<std::shared_ptr<Callback>>;

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                reset();
                list_ = std::move(other.list_);
                callback_ = std::move(other.callback_);
            }
            return *this;
        }
        ~Subscription() { reset(); }

        void reset() {
            if (const std::shared_ptr<List> list = list_.lock()) {
                std::erase(*list, callback_);
            }
            list_.reset();
            callback_.reset();
        }

    private:
        friend class ChangeListeners;
        std::weak_ptr<List> list_;
        std::shared_ptr<Callback> callback_;
    };

    ChangeListeners() = default;
    ChangeListeners(const ChangeListeners&) = delete;
    ChangeListeners& operator=(const ChangeListeners&) = delete;

    [[nodiscard]] Subscription subscribe(Callback callback) {
        Subscription s;
        s.callback_ = std::make_shared<Callback>(std::move(callback));
        s.list_ = list_;
        list_->push_back(s.callback_);
        return s;
    }

    // Calls every callback registered now. A callback may subscribe or end
    // subscriptions meanwhile: one ended before its turn is not called.
    void notify() const {
        const List now = *list_;
        for (const std::shared_ptr<Callback>& callback : now) {
            if (std::find(list_->begin(), list_->end(), callback) == list_->end()) continue;
            (*callback)();
        }
    }

private:
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace rad
