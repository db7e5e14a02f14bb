#pragma once
// The sound output, opened once on first use. Without an output device, or with the environment
// variable TAVREL_AUDIO=off, it stays silent: every call succeeds and does nothing, so headless runs
// and tests behave exactly like runs with sound. Whether a sound is playing is decided by
// AudioSource on the simulated clock, never by asking the device. Main thread only.
#include "platform/assets/AudioClip.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavrel {

class RuntimeContext;

class AudioDevice {
public:
    // One playing sound on the device; 0 means none (and is what a silent device hands out).
    using Voice = std::uint32_t;

    // One per runtime: context.Service<AudioDevice>().
    explicit AudioDevice(RuntimeContext& context);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when sound really goes out.
    bool available() const { return context_ != nullptr; }

    // Starts `clip` `offset` seconds in; volume in 0..1.
    Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, double offset = 0);
    void Pause(Voice voice);
    void Resume(Voice voice);
    // Stops the sound and frees the voice; the handle must not be used again.
    void Release(Voice voice);

private:
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip; // a new clip at a reused address gets a new buffer
        unsigned id = 0;
    };
    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<unsigned> sources_;
};

} // namespace tavrel
