#pragma once
// What the application hears of a headset session's life: the state names a user reads in the
// run's output, and focus. Focus is lost exactly once however the session leaves FOCUSED (to
// VISIBLE when the headset comes off or a system menu opens, or straight to STOPPING, LOSS_PENDING
// or EXITING, or with the instance lost), and regained when it comes back to FOCUSED.
#include <optional>
#include <string_view>

namespace tavrel::xr {

// XrSessionState's values, with its names less the XR_SESSION_STATE_ prefix.
enum class SessionState {
    UNKNOWN,
    IDLE,
    READY,
    SYNCHRONIZED,
    VISIBLE,
    FOCUSED,
    STOPPING,
    LOSS_PENDING,
    EXITING
};

std::string_view SessionStateName(SessionState state);

class SessionFocus {
public:
    // The focus change the application is told of when the session enters `state`, if any.
    std::optional<bool> Enter(SessionState state);
    // The instance is going away: focus is lost if the session still had it.
    std::optional<bool> InstanceLost();

private:
    std::optional<bool> Change(bool focused);
    bool focused_ = false;
    bool everFocused_ = false;
};

} // namespace tavrel::xr
