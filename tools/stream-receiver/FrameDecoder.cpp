/*
 * Turns JPEG bytes into RGB pixels with turbojpeg, using one decompressor handle and one pixel
 * buffer for the object's whole life. Decode goes through Check first, so the size limits hold for
 * each decoded frame. The returned pixels are a view of the shared buffer, which the next Decode
 * overwrites.
 */
#include "stream-receiver/FrameDecoder.h"

#include "streaming/StreamLimits.h"

#include <stdexcept>
#include <turbojpeg.h>

namespace tavrel::stream {
namespace {

unsigned char* Bytes(std::span<const std::byte> jpeg) {
    // turbojpeg takes a non-const pointer but only reads the source.
    return reinterpret_cast<unsigned char*>(const_cast<std::byte*>(jpeg.data()));
}

} // namespace

FrameDecoder::FrameDecoder() : handle_(tjInitDecompress()) {
    // No handle exists to ask when starting fails, so the error text is fetched with a null one.
    if (!handle_)
        throw std::runtime_error(std::string("cannot start the JPEG decoder: ") + tjGetErrorStr2(nullptr));
}

FrameDecoder::~FrameDecoder() {
    tjDestroy(handle_);
}

std::optional<FrameSize> FrameDecoder::Check(std::span<const std::byte> jpeg, std::string* reason) {
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle_, Bytes(jpeg), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colourspace) != 0) {
        if (reason) *reason = std::string("not a JPEG file: ") + tjGetErrorStr2(handle_);
        return std::nullopt;
    }
    // Each side is limited separately, and a side exactly at its maximum is accepted.
    if (width < 1 || height < 1 || width > kMaxFrameWidth || height > kMaxFrameHeight) {
        if (reason)
            *reason = "declares " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
                      std::to_string(kMaxFrameWidth) + "x" + std::to_string(kMaxFrameHeight);
        return std::nullopt;
    }
    return FrameSize{width, height};
}

std::optional<std::span<const std::uint8_t>> FrameDecoder::Decode(std::span<const std::byte> jpeg,
                                                                  FrameSize* size) {
    const std::optional<FrameSize> checked = Check(jpeg);
    if (!checked) return std::nullopt;
    // Three bytes per pixel with no padding between rows: 854x480 needs 1,229,760 bytes. The casts
    // come before the multiplication so that it is done in size_t, not int.
    pixels_.resize(static_cast<std::size_t>(checked->width) * static_cast<std::size_t>(checked->height) * 3);
    // The 0 after the width is the row pitch and means tightly packed rows, matching the size
    // reserved above. The last 0 sets no flags, which leaves the top row first.
    if (tjDecompress2(handle_, Bytes(jpeg), static_cast<unsigned long>(jpeg.size()), pixels_.data(),
                      checked->width, 0, checked->height, TJPF_RGB, 0) != 0)
        return std::nullopt;
    // Written only on success, so a caller's size keeps its old value when decoding fails.
    if (size) *size = *checked;
    return std::span<const std::uint8_t>(pixels_);
}

} // namespace tavrel::stream
