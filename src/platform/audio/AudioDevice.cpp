/*
 * Plays audio clips through OpenAL and falls back to silence when sound is switched off or no
 * output can be opened. The constructor sets the context only after full success, and the other
 * methods test it first, so callers need no special case for a silent device. Start uploads a clip
 * once, reuses its buffer for later voices and returns a source id, with 0 meaning nothing was
 * started; the id then goes to Pause, Resume and Release.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tavrel {

namespace {
// An unset variable leaves sound on, and so does a value other than these three exact lower-case
// spellings.
bool SoundSwitchedOff() {
    const char* setting = std::getenv("TAVREL_AUDIO");
    if (!setting) return false;
    const std::string_view value(setting);
    return value == "off" || value == "0" || value == "none";
}

// Whether anything could play sound: a sound card, or a sound server's socket. Opening the library
// on a machine with neither only fills stderr with the sound stack's own complaints.
bool OutputMayExist() {
    // With an error code passed in, exists returns false on a failure such as a denied folder,
    // where the plain overload would throw.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}
} // namespace

AudioDevice::AudioDevice(RuntimeContext& /*context*/) {
    if (SoundSwitchedOff()) return;
    ALCdevice* device = OutputMayExist() ? alcOpenDevice(nullptr) : nullptr;
    if (!device) {
        Debug::Log("Audio: no output device, sound is silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // A context may exist even though making it current failed; it has to go before its device
        // is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Debug::Log("Audio: cannot start the output device, sound is silent");
        return;
    }
    device_ = device;
    context_ = context;
}

AudioDevice::~AudioDevice() {
    if (!context_) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context current, so it is released only afterwards.
    for (unsigned source : sources_)
        alDeleteSources(1, &source);
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The cache key is a bare address, which a new clip can reuse after the old one is freed.
        // The stored weak pointer tells them apart: if it no longer locks to this clip, the entry
        // is stale and is replaced.
        if (it->second.clip.lock() == clip) return it->second.id;
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    // The device takes mono and stereo; wider clips are mixed down to mono.
    std::vector<std::int16_t> mixed;
    const std::int16_t* data = clip->samples.data();
    std::size_t count = clip->samples.size();
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (clip->channels > 2) {
        const auto frames = static_cast<std::size_t>(clip->frames());
        mixed.resize(frames);
        for (std::size_t f = 0; f < frames; ++f) {
            // Summing in int leaves room beyond 16 bits, and the average fits again: a
            // four-channel frame of 100, 200, 300, 400 becomes 250.
            int sum = 0;
            for (int c = 0; c < clip->channels; ++c)
                sum += clip->samples[f * clip->channels + c];
            mixed[f] = static_cast<std::int16_t>(sum / clip->channels);
        }
        data = mixed.data();
        count = mixed.size();
    }
    ALuint id = 0;
    // Clears an error left by earlier calls, so the check after the upload concerns this buffer
    // alone.
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, format, data, static_cast<ALsizei>(count * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Debug::LogError("Audio: cannot upload clip '" + clip->name + "'");
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

AudioDevice::Voice AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                                      double offset) {
    if (!context_ || !clip || clip->samples.empty()) return 0;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0; // out of voices: this sound stays silent
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Voice lines and clicks are not placed in the room yet: play them at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    // Set before playback starts, so the beginning of the clip is not heard first.
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source);
    sources_.push_back(source);
    return source;
}

void AudioDevice::Pause(Voice voice) {
    if (context_ && voice) alSourcePause(voice);
}

void AudioDevice::Resume(Voice voice) {
    // Playing a paused source continues where it stopped; one that has already finished starts
    // again from the beginning.
    if (context_ && voice) alSourcePlay(voice);
}

void AudioDevice::Release(Voice voice) {
    if (!context_ || !voice) return;
    // Only a voice still in the list is deleted, so releasing one twice does nothing the second
    // time.
    auto it = std::find(sources_.begin(), sources_.end(), voice);
    if (it == sources_.end()) return;
    sources_.erase(it);
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

} // namespace tavrel
