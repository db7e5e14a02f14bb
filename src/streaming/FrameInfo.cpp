/*
 * Builds the info datagram: the JSON text is formatted first, because its length decides whether
 * the state fits and goes into the header, then the header is written and the text copied behind
 * it.
 */
#include "streaming/FrameInfo.h"

#include <cstring>

namespace tavrel {
namespace {

std::string Payload(const FrameInfo& info, std::string_view state) {
    std::string text = "{\"captureTime\":" + std::to_string(info.captureTimeMillis) +
                       ",\"width\":" + std::to_string(info.width) +
                       ",\"height\":" + std::to_string(info.height) + ",\"state\":";
    // The state is spliced in unquoted as a nested object, so text that is not valid JSON would
    // spoil the whole payload.
    text.append(state);
    text += '}';
    return text;
}

} // namespace

ImageDataHolder::Datagram FrameInfo::ToDatagram(int frameId) const {
    std::string payload = Payload(*this, stateJson.empty() ? std::string_view("{}") : stateJson);
    // The limit covers the whole payload, not the state alone: 8000 bytes still go out, 8001
    // switch to the marker.
    if (payload.size() > ImageDataHolder::MAX_PART_SIZE) payload = Payload(*this, "{\"tooLong\":true}");
    ImageDataHolder::Datagram datagram(ImageDataHolder::HEADER_LENGTH + payload.size());
    ImageDataHolder::writeVersion(datagram, 1);
    ImageDataHolder::writeFrameId(datagram, frameId);
    ImageDataHolder::writeImageLength(datagram, static_cast<int>(payload.size()));
    ImageDataHolder::writePartIndex(datagram, 0);
    ImageDataHolder::writeDataType(datagram, DATA_TYPE);
    std::memcpy(datagram.data() + ImageDataHolder::HEADER_LENGTH, payload.data(), payload.size());
    return datagram;
}

} // namespace tavrel
