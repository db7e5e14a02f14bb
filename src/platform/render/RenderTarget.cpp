/*
 * Creates, binds, resolves and reads back an off-screen GL framebuffer. Resize makes a
 * single-sampled framebuffer and, when samples are asked for, a multisampled one beside it.
 * Drawing then goes to the multisampled one, so Resolve must run before ReadRgb or the read misses
 * the new drawing. The GL context must be current for all of this, including the destructor once
 * buffers exist.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {
// Leaves `framebuffer` bound. The new names are stored through the references before the check can
// throw, so Release can still find and delete them.
void Attach(unsigned framebuffer, unsigned& colour, unsigned& depth, int width, int height, int samples) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // Zero samples gives ordinary single-sampled storage, which lets both framebuffers use this
    // function.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the GL driver cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " render target");
}
} // namespace

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // Zero means nothing was made, so destroying a target that was never resized makes no GL call.
    if (!framebuffer_) return;
    // GL ignores zero names when deleting, so a target without multisampling needs no separate
    // case.
    const unsigned buffers[] = {colour_, depth_, msColour_, msDepth_};
    glDeleteRenderbuffers(4, buffers);
    const unsigned framebuffers[] = {framebuffer_, msFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
    framebuffer_ = colour_ = depth_ = msFramebuffer_ = msColour_ = msDepth_ = 0;
}

void RenderTarget::Resize(int width, int height, int samples) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a positive size");
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    Attach(framebuffer_, colour_, depth_, width, height, 0);
    if (samples > 0) {
        glGenFramebuffers(1, &msFramebuffer_);
        Attach(msFramebuffer_, msColour_, msDepth_, width, height, samples);
    }
    // Sized here so that the resize in ReadFramebufferRgb finds the row already long enough and
    // does not allocate.
    row_.resize(static_cast<std::size_t>(width) * 3);
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFramebuffer_ : framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Copies colour only; the single-sampled depth buffer does not receive the drawing's depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ReadFramebufferRgb(unsigned framebuffer, int width, int height, std::span<std::uint8_t> rgb,
                        std::vector<std::uint8_t>& row) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    if (rgb.size() < stride * static_cast<std::size_t>(height))
        throw std::invalid_argument("the read-back buffer is smaller than the picture");
    row.resize(stride);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Packs rows without padding. Under GL's default alignment of 4, a row of 5 pixels (15 bytes)
    // would take 16, which breaks the stride used below and can run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL counts rows from the bottom; images and the frame streamer want the top first.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        // Swaps rows in place from the outside in: with height 5, row 0 trades with 4 and 1 with
        // 3, and row 2 stays.
        std::uint8_t* a = rgb.data() + static_cast<std::size_t>(top) * stride;
        std::uint8_t* b = rgb.data() + static_cast<std::size_t>(bottom) * stride;
        std::copy_n(a, stride, row.data());
        std::copy_n(b, stride, a);
        std::copy_n(row.data(), stride, b);
    }
}

void RenderTarget::ReadRgb(std::span<std::uint8_t> rgb) {
    ReadFramebufferRgb(framebuffer_, width_, height_, rgb, row_);
}

} // namespace tavrel
