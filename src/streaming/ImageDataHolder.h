#pragma once
// Cuts one encoded frame into the datagrams of the stream's wire format: a 17-byte little-endian
// header (version 1, frame id, whole image length, part index, data type 0) and up to 8000 bytes of
// the image. Every part but the last is full, so a receiver can place a part from its header alone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

class ImageDataHolder {
public:
    static constexpr int MAX_PART_SIZE = 8000;
    static constexpr int HEADER_LENGTH = 17;

    using Datagram = std::vector<std::byte>;

    ImageDataHolder(int frameId, std::span<const std::byte> imageData);
    virtual ~ImageDataHolder() = default;

    virtual const std::vector<Datagram>& Parts() const { return imageParts; }

    static std::vector<Datagram> prepareImageParts(int frameId, std::span<const std::byte> imageData);
    static void writeVersion(std::span<std::byte> part, int version);
    static void writeFrameId(std::span<std::byte> part, int frameId);
    static void writeImageLength(std::span<std::byte> part, int imageLength);
    static void writePartIndex(std::span<std::byte> part, int partIndex);
    static void writeDataType(std::span<std::byte> part, std::byte type);
    static void writeBytes(std::span<std::byte> bytes, int offset, int value);

    // The receiving side of writeBytes.
    static std::int32_t readInt(std::span<const std::byte> bytes, int offset);

private:
    friend class Sender;
    std::vector<Datagram> imageParts;
};

} // namespace tavrel
