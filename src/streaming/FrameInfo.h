#pragma once
// The stream's second data type: one datagram before each frame's parts, in the same 17-byte header
// (data type 1, the frame's id, the payload's length, part index 0), carrying a JSON object with the
// frame's capture time (Unix milliseconds), its size and the session's state. A receiver that knows
// only frames finds its data type wrong and drops it without touching the frame being assembled.
#include "streaming/ImageDataHolder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

struct FrameInfo {
    static constexpr std::byte DATA_TYPE{1};

    std::int64_t captureTimeMillis = 0;
    int width = 0;
    int height = 0;
    std::string stateJson = "{}"; // a JSON object

    // The datagram for frame `frameId`. A state too long for one datagram is left out (sent as
    // {"tooLong": true}) so the capture time still travels.
    ImageDataHolder::Datagram ToDatagram(int frameId) const;
};

} // namespace tavrel
