#pragma once
// An off-screen framebuffer (colour and depth) of a fixed size. With multisampling it draws into a
// multisampled buffer and resolves into the single-sampled one that read-back uses.
#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

// Reads the colour of `framebuffer` as RGB rows, top first, into `rgb` (at least width * height * 3
// bytes); `row` is scratch of one row, kept by the caller so reading allocates nothing.
void ReadFramebufferRgb(unsigned framebuffer, int width, int height, std::span<std::uint8_t> rgb,
                        std::vector<std::uint8_t>& row);

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current GL context. Keeps the buffers when the size and samples are unchanged.
    void Resize(int width, int height, int samples = 0);
    int width() const { return width_; }
    int height() const { return height_; }
    bool multisampled() const { return samples_ > 0; }

    // Binds the framebuffer drawing goes to and sets the viewport.
    void BindForDrawing() const;
    // Finishes a frame drawn into a multisampled target.
    void Resolve() const;
    // RGB bytes, rows top first, into `rgb` (at least width * height * 3 bytes); no allocation.
    void ReadRgb(std::span<std::uint8_t> rgb);

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned msFramebuffer_ = 0, msColour_ = 0, msDepth_ = 0;
    std::vector<std::uint8_t> row_;
};

} // namespace tavrel
