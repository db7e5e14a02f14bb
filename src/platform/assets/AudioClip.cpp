/*
 * Decodes a sound file through libsndfile into 16-bit interleaved samples, or builds a silent clip
 * without any file. Loading opens the file, holds what its header declares against the limits, and
 * only then allocates and reads. The library handle is closed by hand, so each path that throws
 * after a successful open closes it first.
 */
#include "platform/assets/AudioClip.h"

#include "platform/assets/AssetFile.h"
#include "platform/assets/DecodeLimits.h"

#include <sndfile.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tavrel {

namespace {
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384'000;

// Stream formatting keeps messages short: 3600 prints as "3600", where std::to_string would give
// "3600.000000".
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::string& path) {
    RequireReadableFile(path);
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open, so the library's error is fetched with null.
    if (!file)
        throw std::runtime_error("not an audio file (" + std::string(sf_strerror(nullptr)) + "): " + path);
    auto clip = std::make_shared<AudioClip>();
    clip->name = AssetNameOf(path);
    clip->channels = info.channels;
    clip->sampleRate = info.samplerate;
    // Must come before the length is computed, which divides by the sample rate.
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        throw std::runtime_error("audio file has no channels or no sample rate: " + path);
    }
    // What the header declares is what would be allocated: believed only within the limits.
    const double seconds = static_cast<double>(info.frames) / info.samplerate;
    const double limit = DecodeLimits::Current().maxAudioSeconds;
    std::string refused;
    if (info.channels > kMaxChannels)
        refused = std::to_string(info.channels) + " channels, more than " + std::to_string(kMaxChannels);
    else if (info.samplerate > kMaxSampleRate)
        refused = "a sample rate of " + std::to_string(info.samplerate) + " Hz, more than " +
                  std::to_string(kMaxSampleRate);
    else if (info.frames < 0 || seconds > limit)
        refused =
            Seconds(seconds) + " s of sound, longer than --max-audio-seconds allows (" + Seconds(limit) + ")";
    if (!refused.empty()) {
        sf_close(file);
        throw std::runtime_error("audio file declares " + refused + ": " + path);
    }
    clip->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file, clip->samples.data(), info.frames);
    // The error text belongs to the open handle, so it is copied before the close.
    const std::string error = sf_strerror(file);
    sf_close(file);
    if (read != info.frames)
        throw std::runtime_error("audio file is truncated or unreadable (read " + std::to_string(read) +
                                 " of " + std::to_string(info.frames) + " frames: " + error + "): " + path);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, double seconds, int sampleRate) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds >= 0) || sampleRate <= 0)
        throw std::invalid_argument("silence needs seconds >= 0 and a sample rate");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // Rounded to the nearest frame: 0.5 s at 16000 gives 8000 zeros. The clip stays mono, so
    // frames and samples are equal in number.
    clip->samples.assign(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0);
    return clip;
}

} // namespace tavrel
