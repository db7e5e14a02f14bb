#include "platform/render/AsyncReadback.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace tavrel {

AsyncReadback::~AsyncReadback() {
    for (Slot& slot : slots_)
        Drop(slot);
}

void AsyncReadback::Drop(Slot& slot) {
    if (slot.fence) glDeleteSync(static_cast<GLsync>(slot.fence));
    slot.fence = nullptr;
}

RenderTarget& AsyncReadback::Begin(int width, int height, int samples) {
    if (inFlight_ == static_cast<int>(kSlots)) {
        // Nobody took the oldest in time: it is dropped, as the streamer drops an unsent frame.
        Drop(slots_[oldest_]);
        oldest_ = (oldest_ + 1) % kSlots;
        --inFlight_;
    }
    RenderTarget& target = Next().target;
    target.Resize(width, height, samples);
    target.BindForDrawing();
    return target;
}

void AsyncReadback::Queue(std::int64_t tag) {
    Slot& slot = Next();
    slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    slot.resolved = false;
    // Sends the drawing on its way now, so it runs while the frame goes on, and the fence with it.
    glFlush();
    slot.tag = tag;
    ++inFlight_;
}

bool AsyncReadback::Passed(Slot& slot, bool wait) {
    const GLenum state =
        glClientWaitSync(static_cast<GLsync>(slot.fence), wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                         wait ? GL_TIMEOUT_IGNORED : 0);
    if (state == GL_WAIT_FAILED) throw std::runtime_error("waiting for a captured picture failed");
    return state != GL_TIMEOUT_EXPIRED;
}

std::optional<AsyncReadback::Taken> AsyncReadback::Take(std::vector<std::uint8_t>& rgb, bool wait) {
    if (inFlight_ == 0) return std::nullopt;
    Slot& slot = slots_[oldest_];
    if (!Passed(slot, wait)) return std::nullopt;
    if (slot.target.multisampled() && !slot.resolved) {
        // The resolve is drawing too, and reading it at once would wait for it: it gets a fence of
        // its own and is read on a later call.
        Drop(slot);
        slot.target.Resolve();
        slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        slot.resolved = true;
        if (!wait) return std::nullopt;
        Passed(slot, true);
    }
    const int width = slot.target.width(), height = slot.target.height();
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    slot.target.ReadRgb(rgb);
    Drop(slot);
    const Taken taken{slot.tag, width, height};
    oldest_ = (oldest_ + 1) % kSlots;
    --inFlight_;
    return taken;
}

} // namespace tavrel
