#pragma once
// Reads the stream's info datagrams (data type 1): the capture time of the frame that follows and
// the session's state, as JSON. Anything that does not fit is refused, never half-used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavrel::stream {

constexpr std::byte kFrameDataType{0};
constexpr std::byte kInfoDataType{1};

struct FrameInfoMessage {
    std::int32_t frameId = 0;
    std::int64_t captureTimeMillis = 0;
    std::string stateJson; // a JSON object, "{}" when the sender had none
};

// The data type of a datagram long enough to carry the stream's header.
std::optional<std::byte> DataType(std::span<const std::byte> datagram);
std::optional<FrameInfoMessage> ReadFrameInfo(std::span<const std::byte> datagram);

} // namespace tavrel::stream
