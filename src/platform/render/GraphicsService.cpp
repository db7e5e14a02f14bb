/*
 * Picks the graphics for a caller: an existing one first, then a new headless one.
 */
#include "platform/render/GraphicsService.h"

#include <stdexcept>

namespace tavrel {

Graphics& GraphicsService::Require() {
    if (Graphics* graphics = current()) return *graphics;
    if (failure_.empty()) {
        owned_ = Graphics::CreateHeadless(failure_);
        if (owned_) return *owned_;
        // An empty failure_ means "not tried yet", so a failed start must leave some text behind.
        if (failure_.empty()) failure_ = "no drawing backend";
    }
    throw std::runtime_error(failure_);
}

} // namespace tavrel
