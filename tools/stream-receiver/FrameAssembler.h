#pragma once
// Puts frames of the stream back together from their datagrams. Everything that arrives is checked
// against the wire format before it is used: short, oversized, inconsistent or duplicate datagrams
// are counted and ignored, never trusted. A frame still incomplete when another frame's part
// arrives is dropped and counted as lost.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavrel::stream {

constexpr std::size_t kHeaderLength = 17;
constexpr std::size_t kMaxPartSize = 8000;
// Far above any frame the sender makes (an 854x480 JPEG is tens of kilobytes), low enough that a
// forged length cannot make the receiver reserve much memory.
constexpr std::int32_t kMaxImageLength = 32 * 1024 * 1024;

// A little-endian 32-bit field of the header.
inline std::int32_t ReadHeaderInt(std::span<const std::byte> bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::to_integer<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

struct AssemblerStats {
    std::uint64_t frames = 0;    // complete frames handed out
    std::uint64_t bytes = 0;     // bytes of those frames
    std::uint64_t lost = 0;      // frames dropped incomplete
    std::uint64_t malformed = 0; // datagrams that do not fit the wire format
    std::uint64_t duplicates = 0;
};

struct AssembledFrame {
    std::int32_t frameId;
    std::span<const std::byte> image; // valid until the next Add
};

class FrameAssembler {
public:
    // Returns the frame that this datagram completes, if any.
    std::optional<AssembledFrame> Add(std::span<const std::byte> datagram);
    const AssemblerStats& stats() const { return stats_; }

private:
    void Start(std::int32_t frameId, std::int32_t length);

    AssemblerStats stats_;
    bool active_ = false;
    std::int32_t frameId_ = 0;
    std::int32_t length_ = 0;
    std::size_t partsReceived_ = 0;
    std::vector<bool> received_;
    std::vector<std::byte> image_;
};

} // namespace tavrel::stream
