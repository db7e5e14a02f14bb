/*
 * Wraps an OpenXR swapchain so that each of its images can be drawn into through a ready-made
 * framebuffer. A frame goes through Acquire, drawing, then Release; Release records the image's
 * index in last_, which ReadLastRgb and BlitLast use afterwards. The GL context has to be current
 * for construction, drawing, reading and destruction alike.
 */
#include "platform/xr/EyeSwapchain.h"

#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace tavrel::xr {

EyeSwapchain::EyeSwapchain(XrSession session, std::int64_t format, int width, int height)
    : width_(width), height_(height) {
    XrSwapchainCreateInfo info{XR_TYPE_SWAPCHAIN_CREATE_INFO};
    info.usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_SAMPLED_BIT;
    info.format = format;
    info.sampleCount = 1;
    info.width = static_cast<std::uint32_t>(width);
    info.height = static_cast<std::uint32_t>(height);
    info.faceCount = 1;
    info.arraySize = 1;
    info.mipCount = 1;
    Check(xrCreateSwapchain(session, &info, &swapchain_), "xrCreateSwapchain");
    // The first call asks only for the number of images, the second fills the array. Each element
    // must carry its structure type before the runtime writes to it.
    std::uint32_t count = 0;
    Check(xrEnumerateSwapchainImages(swapchain_, 0, &count, nullptr), "xrEnumerateSwapchainImages");
    std::vector<XrSwapchainImageOpenGLKHR> images(count, {XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR});
    Check(xrEnumerateSwapchainImages(swapchain_, count, &count,
                                     reinterpret_cast<XrSwapchainImageBaseHeader*>(images.data())),
          "xrEnumerateSwapchainImages");

    // One depth buffer is enough because one image is drawn at a time, but its contents carry over
    // from one image to the next.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    framebuffers_.resize(count);
    glGenFramebuffers(static_cast<GLsizei>(count), framebuffers_.data());
    for (std::uint32_t i = 0; i < count; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, images[i].image, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the GL driver cannot draw into the runtime's swapchain image");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Scratch space for one row of RGB bytes, sized here so that ReadLastRgb need not allocate.
    row_.resize(static_cast<std::size_t>(width) * 3);
}

// Framebuffers go before the swapchain, whose textures they have attached.
EyeSwapchain::~EyeSwapchain() {
    if (!framebuffers_.empty())
        glDeleteFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (swapchain_ != XR_NULL_HANDLE) xrDestroySwapchain(swapchain_);
}

// Acquiring only yields an index; the runtime may still be using that image, so drawing has to
// wait until xrWaitSwapchainImage returns. The wait has no time limit.
void EyeSwapchain::Acquire() {
    XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
    Check(xrAcquireSwapchainImage(swapchain_, &acquire, &current_), "xrAcquireSwapchainImage");
    acquired_ = true;
    XrSwapchainImageWaitInfo wait{XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO};
    wait.timeout = XR_INFINITE_DURATION;
    Check(xrWaitSwapchainImage(swapchain_, &wait), "xrWaitSwapchainImage");
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_.at(current_));
    glViewport(0, 0, width_, height_);
}

// Does nothing without an acquired image, so a second call is harmless. last_ changes only after
// the runtime accepts the release, so it keeps naming the previous image if the call fails.
void EyeSwapchain::Release() {
    if (!acquired_) return;
    XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
    acquired_ = false;
    Check(xrReleaseSwapchainImage(swapchain_, &release), "xrReleaseSwapchainImage");
    last_ = static_cast<int>(current_);
}

// Throws before the first release, whereas BlitLast quietly draws nothing.
void EyeSwapchain::ReadLastRgb(std::span<std::uint8_t> rgb) {
    if (last_ < 0) throw std::runtime_error("nothing has been submitted to this eye yet");
    ReadFramebufferRgb(framebuffers_[static_cast<std::size_t>(last_)], width_, height_, rgb, row_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void EyeSwapchain::BlitLast(int width, int height) {
    if (last_ < 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[static_cast<std::size_t>(last_)]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the whole eye image to the given size without keeping its proportions. Only colour
    // is copied, which GL_LINEAR requires.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace tavrel::xr
