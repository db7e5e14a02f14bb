#pragma once
// JPEG encoding of captured frames with libjpeg-turbo. One encoder per thread: it keeps its
// compressor and output buffer, so encoding frames of one size allocates nothing after the first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrel {

// Pixels as read back from a render target: 8-bit RGB, rows packed, the top row first.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // When it was captured (Unix milliseconds) and the session's state then, for the info datagram.
    std::int64_t captureTimeMillis = 0;
    std::string stateJson;

    // Sizes the buffer for width x height; keeps its storage when it is already large enough.
    void Resize(int newWidth, int newHeight);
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
