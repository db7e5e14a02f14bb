#pragma once
// A picture read back without the main thread waiting for it: Start draws nothing itself but puts a
// fence behind what has been drawn into the readback's own target; a later frame copies the pixels
// out once the fence has passed, when the copy no longer waits for drawing. (A pixel buffer object
// would not help here: a software driver fills it on the calling thread, waiting for the drawing.) A picture
// taken is the picture of the frame that started it, however late it is taken. Made by Graphics::NewReadback,
// which frees it with the GL context it belongs to.
#include "platform/render/RenderTarget.h"

#include <cstdint>
#include <span>

namespace tavrel {

class PixelReadback {
public:
    PixelReadback() = default;
    ~PixelReadback();
    PixelReadback(const PixelReadback&) = delete;
    PixelReadback& operator=(const PixelReadback&) = delete;

    // Where the picture is drawn before Start; needs a current GL context.
    RenderTarget& target() { return target_; }
    // Marks the end of the picture's drawing. A picture still pending is dropped.
    void Start();
    bool pending() const { return fence_ != nullptr; }
    // True once the pending picture has been drawn; never waits.
    bool Ready();
    // RGB rows, top first, into `rgb` (at least width * height * 3 bytes), waiting for the drawing
    // if it has not finished; ends the pending picture. No allocation once the size is known.
    void Take(std::span<std::uint8_t> rgb);

private:
    void Drop();

    RenderTarget target_;
    void* fence_ = nullptr;
};

} // namespace tavrel
