#pragma once
// The seam through which tests make a chosen call on a chosen object fail with a chosen
// status. Every call that returns a status asks it first; when nothing is armed that costs
// one branch.

#include "forms/status.h"

#include <QString>
#include <optional>
#include <vector>

namespace forms {

class FaultInjector {
public:
    static FaultInjector& instance();

    // The next `times` calls of `member` on `object` ("Form2", "Form7.Check1") fail with `status`.
    void failNext(QString object, Member member, Status status, int times = 1);
    // The `call`-th next call of `member` on `object` fails with `status`; those before it pass.
    void failCall(QString object, Member member, int call, Status status);
    void clear() { armed_.clear(); }

    std::optional<Status> take(const QString& object, Member member) {
        if (armed_.empty())
            return std::nullopt;
        return takeArmed(object, member);
    }

private:
    struct Armed {
        QString object;
        Member member;
        Status status;
        int times;
        int passFirst; // calls that go through before the failures begin
    };
    std::optional<Status> takeArmed(const QString& object, Member member);
    std::vector<Armed> armed_;
};

// The first step of every status call: an armed failure, or Ok.
inline Status injectedStatus(const QString& object, Member member) {
    return FaultInjector::instance().take(object, member).value_or(status::Ok);
}

} // namespace forms
