#include "stream-receiver/FrameAssembler.h"

#include <cstring>

namespace tavrel::stream {
namespace {

std::int32_t ReadInt(std::span<const std::byte> bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::to_integer<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::size_t PartCount(std::int32_t length) {
    return (static_cast<std::size_t>(length) + kMaxPartSize - 1) / kMaxPartSize;
}

} // namespace

void FrameAssembler::Start(std::int32_t frameId, std::int32_t length) {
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
    const std::int32_t version = ReadInt(datagram, 0);
    const std::int32_t frameId = ReadInt(datagram, 4);
    const std::int32_t length = ReadInt(datagram, 8);
    const std::int32_t index = ReadInt(datagram, 12);
    const std::byte type = datagram[16];
    if (version != 1 || type != std::byte{0} || length <= 0 || length > kMaxImageLength || index < 0 ||
        static_cast<std::size_t>(index) >= PartCount(length)) {
        ++stats_.malformed;
        return std::nullopt;
    }
    const std::size_t offset = static_cast<std::size_t>(index) * kMaxPartSize;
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
