/*
 * Keeps a list of armed failures, each matched by object name and member, and hands out their
 * statuses as calls arrive; only the first matching entry is consulted.
 */
#include "forms/fault_injector.h"

namespace forms {

FaultInjector& FaultInjector::instance() {
    static FaultInjector injector;
    return injector;
}

void FaultInjector::failNext(QString object, Member member, Status status, int times) {
    armed_.push_back({std::move(object), member, status, times, 0});
}

void FaultInjector::failCall(QString object, Member member, int call, Status status) {
    // Example: call 3 gives passFirst 2, so the first two matching calls pass, the third fails,
    // and the entry is then removed.
    armed_.push_back({std::move(object), member, status, 1, call - 1});
}

std::optional<Status> FaultInjector::takeArmed(const QString& object, Member member) {
    for (auto it = armed_.begin(); it != armed_.end(); ++it) {
        if (it->member != member || it->object != object)
            continue;
        if (it->passFirst > 0) {
            --it->passFirst;
            return std::nullopt;
        }
        const Status s = it->status;
        if (--it->times <= 0)
            armed_.erase(it);
        return s;
    }
    return std::nullopt;
}

} // namespace forms
