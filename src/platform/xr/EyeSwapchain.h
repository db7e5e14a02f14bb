#pragma once
// One eye's colour swapchain: the runtime's GL textures, each with a framebuffer (and one depth
// buffer shared by all) so the renderer draws straight into the acquired image.
#include "platform/xr/XrApi.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel::xr {

class EyeSwapchain {
public:
    // Needs the session's GL context current. Throws std::runtime_error naming the failed call.
    EyeSwapchain(XrSession session, std::int64_t format, int width, int height);
    ~EyeSwapchain();
    EyeSwapchain(const EyeSwapchain&) = delete;
    EyeSwapchain& operator=(const EyeSwapchain&) = delete;

    // Acquires and waits for the next image and binds its framebuffer for drawing.
    void Acquire();
    void Release();
    XrSwapchain handle() const { return swapchain_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // RGB rows, top first, of the image last released (what the runtime was given); no allocation.
    void ReadLastRgb(std::span<std::uint8_t> rgb);
    // Scales the image last released into the default framebuffer of `width` x `height`.
    void BlitLast(int width, int height);

private:
    XrSwapchain swapchain_ = XR_NULL_HANDLE;
    int width_, height_;
    std::vector<unsigned> framebuffers_;
    unsigned depth_ = 0;
    std::uint32_t current_ = 0;
    int last_ = -1;
    bool acquired_ = false;
    std::vector<std::uint8_t> row_;
};

} // namespace tavrel::xr
