/*
 * Stacks a hold on the context's current one and runs the session end either when the hold is
 * destroyed or at once in request. detach restores the outer hold only while this one is still
 * current.
 */
#include "core/session_end_hold.h"

#include "core/context.h"

namespace rad {

SessionEndHold::SessionEndHold(Context& ctx, std::function<void()> stop,
                               std::function<void()> settle)
    : ctx_(ctx), outer_(ctx.sessionEndHold), stop_(std::move(stop)), settle_(std::move(settle)) {
    ctx_.sessionEndHold = this;
}

SessionEndHold::~SessionEndHold() {
    detach();
    if (!end_) return;
    // Moved out and cleared first, so end_ is already empty while end runs.
    const std::function<void()> end = std::move(end_);
    end_ = nullptr;
    end();
}

void SessionEndHold::detach() {
    if (!attached_) return;
    attached_ = false;
    if (ctx_.sessionEndHold == this) ctx_.sessionEndHold = outer_;
}

void SessionEndHold::request(std::function<void()> end, bool canWait) {
    requested_ = true;
    if (canWait) {
        end_ = std::move(end);
        if (stop_) stop_();
        return;
    }
    // The end runs now, past this hold.
    end_ = nullptr;
    detach();
    if (settle_) settle_();
    if (end) end();
}

}  // namespace rad
