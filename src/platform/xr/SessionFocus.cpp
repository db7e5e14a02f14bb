/*
 * Every state but FOCUSED counts as unfocused; Enter and InstanceLost both go through Change,
 * which answers only when focus really changes.
 */
#include "platform/xr/SessionFocus.h"

#include <array>

namespace tavrel::xr {

std::string_view SessionStateName(SessionState state) {
    static constexpr std::array<std::string_view, 9> kNames = {"UNKNOWN",      "IDLE",         "READY",
                                                               "SYNCHRONIZED", "VISIBLE",      "FOCUSED",
                                                               "STOPPING",     "LOSS_PENDING", "EXITING"};
    const auto index = static_cast<std::size_t>(state);
    // A value outside the enum, negative ones included since the cast makes them huge, reads as
    // UNKNOWN.
    return index < kNames.size() ? kNames[index] : "UNKNOWN";
}

std::optional<bool> SessionFocus::Enter(SessionState state) {
    return Change(state == SessionState::FOCUSED);
}

std::optional<bool> SessionFocus::InstanceLost() {
    return Change(false);
}

std::optional<bool> SessionFocus::Change(bool focused) {
    // IDLE, FOCUSED, VISIBLE, STOPPING, FOCUSED gives nothing, nothing, false, nothing, true.
    if (focused == focused_) return std::nullopt;
    focused_ = focused;
    // The application starts out focused, so the first FOCUSED tells it nothing new.
    if (focused && !everFocused_) {
        everFocused_ = true;
        return std::nullopt;
    }
    return focused;
}

} // namespace tavrel::xr
