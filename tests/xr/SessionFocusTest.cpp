// Focus as the application hears it from a headset session: lost exactly once whichever way the
// session leaves FOCUSED, regained on coming back, nothing for the first FOCUSED.
#include "platform/xr/SessionFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel::xr {
namespace {

using S = SessionState;

// Each change as "+" (regained) or "-" (lost); "L" in the path is the instance lost.
std::string Changes(const std::vector<S>& path, bool instanceLostAtEnd = false) {
    SessionFocus focus;
    std::string changes;
    for (S state : path)
        if (auto change = focus.Enter(state)) changes += *change ? "+" : "-";
    if (instanceLostAtEnd)
        if (auto change = focus.InstanceLost()) changes += *change ? "+" : "-";
    return changes;
}

TEST(SessionFocus, LeavingFocusedByAnyPathIsOneLossAndComingBackIsOneGain) {
    struct Case {
        const char* name;
        std::vector<S> path;
        bool instanceLost;
        const char* changes;
    };
    const std::vector<S> start{S::IDLE, S::READY, S::SYNCHRONIZED, S::VISIBLE, S::FOCUSED};
    auto then = [&](std::vector<S> rest) {
        std::vector<S> path = start;
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    };
    const Case cases[] = {
        {"starting", start, false, ""},
        {"headset off and on", then({S::VISIBLE, S::SYNCHRONIZED, S::VISIBLE, S::FOCUSED}), false, "-+"},
        {"system menu", then({S::VISIBLE, S::FOCUSED}), false, "-+"},
        {"stopping", then({S::VISIBLE, S::SYNCHRONIZED, S::STOPPING, S::IDLE, S::EXITING}), false, "-"},
        {"straight to stopping", then({S::STOPPING, S::IDLE, S::EXITING}), false, "-"},
        {"session lost", then({S::LOSS_PENDING}), false, "-"},
        {"exiting", then({S::EXITING}), false, "-"},
        {"instance lost while focused", start, true, "-"},
        {"instance lost after the headset came off", then({S::VISIBLE}), true, "-"},
        {"never focused, then stopped", {S::IDLE, S::READY, S::SYNCHRONIZED, S::STOPPING}, true, ""},
        {"twice off and on",
         then({S::VISIBLE, S::FOCUSED, S::VISIBLE, S::SYNCHRONIZED, S::VISIBLE, S::FOCUSED}), false, "-+-+"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Changes(c.path, c.instanceLost), c.changes) << c.name;
}

} // namespace
} // namespace tavrel::xr
