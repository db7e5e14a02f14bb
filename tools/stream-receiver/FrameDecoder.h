#pragma once
// Reads the size a JPEG file declares and decodes it to RGB, refusing what the stream never carries:
// a file whose header cannot be read, or one larger than the largest frame a sender may ask for. The
// size is checked before any pixel memory is reserved, so a forged header of a few bytes claiming
// 65500 x 65500 costs nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavrel::stream {

struct FrameSize {
    int width = 0;
    int height = 0;
};

class FrameDecoder {
public:
    FrameDecoder();
    ~FrameDecoder();
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // The declared size when it is one the stream may carry; nothing, with `reason`, otherwise.
    std::optional<FrameSize> Check(std::span<const std::byte> jpeg, std::string* reason = nullptr);
    // RGB rows, top first, valid until the next call; nothing when Check refuses the file or the
    // data does not decode.
    std::optional<std::span<const std::uint8_t>> Decode(std::span<const std::byte> jpeg,
                                                        FrameSize* size = nullptr);

private:
    void* handle_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace tavrel::stream
