/*
 * Splits a byte span into datagrams that each carry a full header, so parts can be read
 * independently of one another. The constructor stores what prepareImageParts returns, and the
 * header writers place integers through writeBytes, which fixes the byte order by shifting instead
 * of relying on the host's layout.
 */
#include "streaming/ImageDataHolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrel {

ImageDataHolder::ImageDataHolder(int frameId, std::span<const std::byte> imageData)
    : imageParts(prepareImageParts(frameId, imageData)) {}

std::vector<ImageDataHolder::Datagram>
ImageDataHolder::prepareImageParts(int frameId, std::span<const std::byte> imageData) {
    const auto length = static_cast<std::int64_t>(imageData.size());
    // Rounds up so a remainder gets its own part: 20000 bytes give 3 parts, 8000 give 1, and an
    // empty image gives none.
    const auto count = static_cast<std::int64_t>(std::ceil(static_cast<double>(length) / MAX_PART_SIZE));
    std::vector<Datagram> parts;
    parts.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        const std::int64_t offset = index * MAX_PART_SIZE;
        // The last part takes what is left: for 20000 bytes, index 2 starts at 16000 and carries
        // 4000.
        const std::int64_t size = std::min<std::int64_t>(length - offset, MAX_PART_SIZE);
        Datagram part(static_cast<std::size_t>(HEADER_LENGTH + size));
        writeVersion(part, 1);
        writeFrameId(part, frameId);
        // This is the length of the whole image, repeated in every part, not the size of this
        // part.
        writeImageLength(part, static_cast<int>(length));
        writePartIndex(part, static_cast<int>(index));
        writeDataType(part, std::byte{0});
        std::memcpy(part.data() + HEADER_LENGTH, imageData.data() + offset, static_cast<std::size_t>(size));
        parts.push_back(std::move(part));
    }
    return parts;
}

void ImageDataHolder::writeVersion(std::span<std::byte> part, int version) {
    writeBytes(part, 0, version);
}

void ImageDataHolder::writeFrameId(std::span<std::byte> part, int frameId) {
    writeBytes(part, 4, frameId);
}

void ImageDataHolder::writeImageLength(std::span<std::byte> part, int imageLength) {
    writeBytes(part, 8, imageLength);
}

void ImageDataHolder::writePartIndex(std::span<std::byte> part, int partIndex) {
    writeBytes(part, 12, partIndex);
}

void ImageDataHolder::writeDataType(std::span<std::byte> part, std::byte type) {
    part[16] = type;
}

// Going through unsigned makes the shifts well defined for negative values too; 258 is stored as
// 02 01 00 00. The span must hold four bytes from `offset`, as nothing checks it.
void ImageDataHolder::writeBytes(std::span<std::byte> bytes, int offset, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(offset + i)] = std::byte((bits >> (8 * i)) & 0xffu);
}

std::int32_t ImageDataHolder::readInt(std::span<const std::byte> bytes, int offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::to_integer<std::uint32_t>(bytes[static_cast<std::size_t>(offset + i)]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

} // namespace tavrel
