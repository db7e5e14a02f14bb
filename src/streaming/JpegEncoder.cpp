/*
 * Compresses RGB pixels into a buffer the encoder owns and reuses. Encode checks the dimensions
 * against the pixel data, grows the buffer to the library's worst case, then compresses into it.
 * Library failures surface as JpegError.
 */
#include "streaming/JpegEncoder.h"

#include <algorithm>
#include <string>
#include <turbojpeg.h>

namespace tavrel {

void CapturedImage::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    rgb.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 3);
}

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {
    if (!handle_) throw JpegError(std::string("cannot start the JPEG encoder: ") + tjGetErrorStr2(nullptr));
}

JpegEncoder::~JpegEncoder() {
    tjDestroy(handle_);
}

std::span<const std::byte> JpegEncoder::Encode(const CapturedImage& image, int quality) {
    // Negative sides count as zero before the conversion, which would otherwise turn them into
    // huge sizes.
    const std::size_t needed = static_cast<std::size_t>(std::max(image.width, 0)) *
                               static_cast<std::size_t>(std::max(image.height, 0)) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() < needed)
        throw JpegError("cannot encode an image of " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " from " + std::to_string(image.rgb.size()) +
                        " bytes");
    // TJFLAG_NOREALLOC below forbids the library to grow the buffer, so it must hold the worst
    // case for this size and subsampling beforehand.
    const unsigned long bound = tjBufSize(image.width, image.height, TJSAMP_420);
    if (output_.size() < bound) output_.resize(bound);
    auto* destination = reinterpret_cast<unsigned char*>(output_.data());
    // Goes in as the capacity and comes back as the number of bytes written.
    unsigned long size = bound;
    // The 0 after the width is the row pitch and means tightly packed rows; padded rows would come
    // out skewed.
    if (tjCompress2(handle_, image.rgb.data(), image.width, 0, image.height, TJPF_RGB, &destination, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_NOREALLOC | TJFLAG_FASTDCT) != 0)
        throw JpegError(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle_));
    // Only the written bytes are returned; output_ is usually longer and may hold remains of
    // earlier frames.
    return {output_.data(), static_cast<std::size_t>(size)};
}

} // namespace tavrel
