/*
 * Rebuilds one frame at a time from datagrams that may arrive in any order within that frame. Add
 * checks the header, derives the part's place and exact size from its index, and copies it into a
 * buffer that Start sized for the whole image. The part that fills the last gap returns a view of
 * that buffer.
 */
#include "stream-receiver/FrameAssembler.h"

#include <cstring>

namespace tavrel::stream {
namespace {

// Rounds up, so 8000 bytes make one part and 8001 make two: (8001 + 7999) / 8000 = 2.
std::size_t PartCount(std::int32_t length) {
    return (static_cast<std::size_t>(length) + kMaxPartSize - 1) / kMaxPartSize;
}

} // namespace

void FrameAssembler::Start(std::int32_t frameId, std::int32_t length) {
    // A finished frame has already cleared active_, so one still active here has parts missing.
    if (active_) ++stats_.lost;
    active_ = true;
    frameId_ = frameId;
    length_ = length;
    partsReceived_ = 0;
    received_.assign(PartCount(length), false);
    image_.resize(static_cast<std::size_t>(length));
}

std::optional<AssembledFrame> FrameAssembler::Add(std::span<const std::byte> datagram) {
    if (datagram.size() <= kHeaderLength || datagram.size() > kHeaderLength + kMaxPartSize) {
        ++stats_.malformed;
        return std::nullopt;
    }
    const std::int32_t version = ReadHeaderInt(datagram, 0);
    const std::int32_t frameId = ReadHeaderInt(datagram, 4);
    const std::int32_t length = ReadHeaderInt(datagram, 8);
    const std::int32_t index = ReadHeaderInt(datagram, 12);
    const std::byte type = datagram[16];
    if (version != 1 || type != std::byte{0} || length <= 0 || length > kMaxImageLength || index < 0 ||
        static_cast<std::size_t>(index) >= PartCount(length)) {
        ++stats_.malformed;
        return std::nullopt;
    }
    const std::size_t offset = static_cast<std::size_t>(index) * kMaxPartSize;
    // Every part but the last must be full. For a length of 20000, part 2 starts at 16000 and must
    // hold exactly 4000 bytes, which keeps the copy below inside image_.
    const std::size_t expected = std::min(kMaxPartSize, static_cast<std::size_t>(length) - offset);
    const std::span<const std::byte> payload = datagram.subspan(kHeaderLength);
    if (payload.size() != expected) {
        ++stats_.malformed;
        return std::nullopt;
    }
    if (!active_ || frameId != frameId_) {
        Start(frameId, length);
    } else if (length != length_) {
        // The same frame cannot change its length: one of the two claims is false.
        ++stats_.malformed;
        return std::nullopt;
    }
    if (received_[static_cast<std::size_t>(index)]) {
        ++stats_.duplicates;
        return std::nullopt;
    }
    received_[static_cast<std::size_t>(index)] = true;
    std::memcpy(image_.data() + offset, payload.data(), payload.size());
    if (++partsReceived_ < received_.size()) return std::nullopt;
    active_ = false;
    ++stats_.frames;
    stats_.bytes += static_cast<std::uint64_t>(length_);
    return AssembledFrame{frameId_, std::span<const std::byte>(image_.data(), image_.size())};
}

} // namespace tavrel::stream
