#include "streaming/JpegEncoder.h"

#include <algorithm>
#include <string>
#include <turbojpeg.h>

namespace tavrel {

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {
    if (!handle_) throw JpegError(std::string("cannot start the JPEG encoder: ") + tjGetErrorStr2(nullptr));
}

JpegEncoder::~JpegEncoder() {
    tjDestroy(handle_);
}

std::span<const std::byte> JpegEncoder::Encode(const CapturedImage& image, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        throw JpegError("cannot encode an image of " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " from " + std::to_string(image.rgba.size()) +
                        " bytes");
    const unsigned long bound = tjBufSize(image.width, image.height, TJSAMP_420);
    if (output_.size() < bound) output_.resize(bound);
    auto* destination = reinterpret_cast<unsigned char*>(output_.data());
    unsigned long size = bound;
    int flags = TJFLAG_NOREALLOC | TJFLAG_FASTDCT;
    if (image.bottomUp) flags |= TJFLAG_BOTTOMUP;
    if (tjCompress2(handle_, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &destination, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), flags) != 0)
        throw JpegError(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle_));
    return {output_.data(), static_cast<std::size_t>(size)};
}

} // namespace tavrel
