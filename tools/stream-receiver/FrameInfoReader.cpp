/*
 * Recognises a datagram's type and parses info datagrams, which share the frame parts' header but
 * carry JSON. ReadFrameInfo checks length, header and JSON fields in that order and gives up at
 * the first mismatch.
 */
#include "stream-receiver/FrameInfoReader.h"

#include "stream-receiver/FrameAssembler.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace tavrel::stream {
std::optional<std::byte> DataType(std::span<const std::byte> datagram) {
    if (datagram.size() < kHeaderLength) return std::nullopt;
    return datagram[16];
}

std::optional<FrameInfoMessage> ReadFrameInfo(std::span<const std::byte> datagram) {
    // Must come first: the header reads below index up to byte 16 without a check of their own.
    if (datagram.size() <= kHeaderLength || datagram.size() > kHeaderLength + kMaxPartSize)
        return std::nullopt;
    const std::span<const std::byte> payload = datagram.subspan(kHeaderLength);
    // An info message has to fit in one datagram, so its index is 0 and its declared length equals
    // the payload, at most 8000 bytes.
    if (ReadHeaderInt(datagram, 0) != 1 || datagram[16] != kInfoDataType ||
        ReadHeaderInt(datagram, 12) != 0 ||
        ReadHeaderInt(datagram, 8) != static_cast<std::int32_t>(payload.size()))
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    // With exceptions off, bad JSON gives a discarded value, which the is_object test refuses as
    // well.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    const auto time = json.find("captureTime");
    const auto state = json.find("state");
    if (time == json.end() || !time->is_number_integer() || state == json.end() || !state->is_object())
        return std::nullopt;
    return FrameInfoMessage{ReadHeaderInt(datagram, 4), time->get<std::int64_t>(), state->dump()};
}

} // namespace tavrel::stream
