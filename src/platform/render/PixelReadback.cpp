#include "platform/render/PixelReadback.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace tavrel {

PixelReadback::~PixelReadback() {
    Drop();
}

void PixelReadback::Drop() {
    if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
    fence_ = nullptr;
}

void PixelReadback::Start() {
    Drop();
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a flush the fence may never reach the driver, and Ready would stay false.
    glFlush();
}

bool PixelReadback::Ready() {
    if (!fence_) return false;
    const GLenum state = glClientWaitSync(static_cast<GLsync>(fence_), 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

void PixelReadback::Take(std::span<std::uint8_t> rgb) {
    if (!fence_) throw std::logic_error("no read-back is pending");
    const std::size_t bytes =
        static_cast<std::size_t>(target_.width()) * static_cast<std::size_t>(target_.height()) * 3;
    if (rgb.size() < bytes) throw std::invalid_argument("the read-back buffer is smaller than the picture");
    glClientWaitSync(static_cast<GLsync>(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    Drop();
    // Resolved only now: a software driver resolves on the calling thread, waiting for the drawing.
    target_.Resolve();
    target_.ReadRgb(rgb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

} // namespace tavrel
