#pragma once
// The run's one drawing backend, for whatever draws: the window, screenshots, the frame streamer.
// A run that shows a window hands its graphics in; otherwise the first component that needs to draw
// starts a headless one. Runs that draw nothing never load GL.
#include "platform/render/Graphics.h"

#include <memory>
#include <string>

namespace tavrel {

class RuntimeContext;

class GraphicsService {
public:
    explicit GraphicsService(RuntimeContext&) {}

    // Uses `graphics` (owned by the caller, outliving the run) instead of making one.
    void Use(Graphics* graphics) { shared_ = graphics; }
    // The run's graphics, started headless on first use. Throws std::runtime_error with the one-line
    // reason when there is no GL, and again on every later call without retrying the driver.
    Graphics& Require();
    Graphics* current() const { return shared_ ? shared_ : owned_.get(); }

private:
    Graphics* shared_ = nullptr;
    std::unique_ptr<Graphics> owned_;
    std::string failure_;
};

} // namespace tavrel
