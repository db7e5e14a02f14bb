#pragma once
// How much a decoded asset may take, whatever its file claims: a few hundred kilobytes of PNG or
// FLAC can decode to gigabytes. The loaders check the size a file declares before decoding it.
// Process-wide, as the asset cache is; `tavrel-vr` sets it from --max-image-pixels and
// --max-audio-seconds.
#include <cstdint>

namespace tavrel {

struct DecodeLimits {
    std::uint64_t maxImagePixels = 8192ull * 8192;
    double maxAudioSeconds = 3600;

    static DecodeLimits Current();
    static void Set(const DecodeLimits& limits);
};

} // namespace tavrel
