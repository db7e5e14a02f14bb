#pragma once
// JPEG encoding of captured frames with libjpeg-turbo. One encoder per thread: it keeps its
// compressor and output buffer, so encoding frames of one size allocates nothing after the first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tavrel {

// Pixels as read back from a render target: 8-bit RGBA, rows packed.
struct CapturedImage {
    int width = 0;
    int height = 0;
    // Render targets read back bottom row first; the encoder turns it upright.
    bool bottomUp = false;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
};

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // A complete baseline JPEG file (three components, 4:2:0) at `quality` (1 to 100); the bytes stay
    // valid until the next call. Throws JpegError.
    std::span<const std::byte> Encode(const CapturedImage& image, int quality);

private:
    void* handle_;
    std::vector<std::byte> output_;
};

} // namespace tavrel
