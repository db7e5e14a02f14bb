#pragma once
// Decoded sound: 16-bit samples, channels interleaved. Loads WAV and every other format libsndfile
// reads (FLAC, OGG Vorbis, AIFF, ...); `AssetRef<AudioClip>` fields take "audio/step1.wav".
#include "platform/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrel {

struct AudioClip {
    std::string name; // file name without folder and extension
    int channels = 1;
    int sampleRate = 0;                // frames per second
    std::vector<std::int16_t> samples; // frames * channels, interleaved

    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    // Seconds; 0 for an empty clip.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

    // Throws std::runtime_error naming the file and the reason (missing, not audio, unreadable).
    static std::shared_ptr<const AudioClip> FromFile(const std::string& path);
    // A silent mono clip of `seconds`, for code and tests that need a clip of a known length.
    static std::shared_ptr<const AudioClip> Silence(std::string name, double seconds, int sampleRate = 16000);
};

template <> struct AssetLoader<AudioClip> {
    static constexpr const char* kKind = "audio clip";
    static std::shared_ptr<const AudioClip> Load(const std::string& fullPath) {
        return AudioClip::FromFile(fullPath);
    }
};

} // namespace tavrel
