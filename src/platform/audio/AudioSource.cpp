/*
 * Keeps the playback state of one clip and its one-shots as moments on the simulated clock, and
 * mirrors each change to device voices. The start time is the anchor: position is now minus start,
 * so seeking and resuming work by moving it. Voices are started, paused and released alongside,
 * but no answer about playing or position is read back from them.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

AudioSource::~AudioSource() {
    ReleaseMain();
    for (auto& shot : oneShots_)
        if (shot.voice) Device().Release(shot.voice);
}

AudioDevice& AudioSource::Device() const {
    return runtime().context().Service<AudioDevice>();
}

double AudioSource::Now() const {
    return clock().time();
}

// Measures playing_ rather than `clip`, since the public field may be reassigned while the old
// clip still sounds.
double AudioSource::ClipLength() const {
    return playing_ ? playing_->length() : 0.0;
}

void AudioSource::ReleaseMain() {
    if (voice_) Device().Release(voice_);
    voice_ = 0;
}

void AudioSource::ReleaseFinishedOneShots() {
    const double now = Now();
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        // A shot whose end equals now counts as finished, matching the strict comparison in
        // isPlaying.
        if (now < shot.end) return false;
        Device().Release(shot.voice);
        return true;
    });
}

void AudioSource::set_clip(AssetRef<AudioClip> newClip) {
    if (active_) {
        ReleaseMain();
        active_ = false;
        paused_ = false;
    }
    clip = std::move(newClip);
}

void AudioSource::Play() {
    ReleaseMain();
    if (!clip) {
        active_ = false;
        return;
    }
    playing_ = clip;
    // An offset set while stopped may lie beyond the clip: 9 s into a 5 s clip becomes 5, which
    // counts as already over unless looping.
    const double offset = std::clamp(pendingOffset_, 0.0, playing_->length());
    pendingOffset_ = 0;
    active_ = true;
    paused_ = false;
    // Backdated by the offset: at time 10 with offset 2 the start is 8, so a 5 s clip ends at 13.
    startTime_ = Now() - offset;
    voice_ = Device().Start(playing_.shared(), loop, volume, offset);
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
    // Runs before the empty check, so even a call without a clip trims the list of shots that have
    // ended.
    ReleaseFinishedOneShots();
    if (!oneShot) return;
    const auto voice = Device().Start(oneShot.shared(), false, volume * volumeScale);
    oneShots_.push_back({Now() + oneShot->length(), voice});
}

void AudioSource::Stop() {
    ReleaseMain();
    active_ = false;
    paused_ = false;
    for (auto& shot : oneShots_)
        Device().Release(shot.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!active_ || paused_) return;
    // Must be read before paused_ is set, because time() returns pausedAt_ from then on.
    pausedAt_ = time();
    paused_ = true;
    Device().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!active_ || !paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause: held at 2 s and resumed at time 20, it becomes
    // 18.
    startTime_ = Now() - pausedAt_;
    Device().Resume(voice_);
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    // active_ stays true after a clip has run out, so the clock comparison decides.
    if (active_ && !paused_ && (loop || now < startTime_ + ClipLength())) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return now < shot.end; });
}

float AudioSource::time() const {
    if (!active_) return static_cast<float>(pendingOffset_);
    if (paused_) return static_cast<float>(pausedAt_);
    const double length = ClipLength();
    const double position = Now() - startTime_;
    if (length <= 0) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(position, length));
    return static_cast<float>(std::min(position, length));
}

void AudioSource::set_time(float seconds) {
    const double position = std::max(0.0, static_cast<double>(seconds));
    if (!active_) {
        pendingOffset_ = position;
        return;
    }
    const double clamped = std::min(position, ClipLength());
    if (paused_)
        pausedAt_ = clamped;
    else
        startTime_ = Now() - clamped;
    // The device cannot seek a voice it already started; restart it at the new place.
    if (voice_) {
        ReleaseMain();
        voice_ = Device().Start(playing_.shared(), loop, volume, clamped);
        // The restarted voice would sound at once, so a paused source has to pause it again.
        if (paused_) Device().Pause(voice_);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

TAVREL_REGISTER(AudioSource) {
    using OneShotCall = void (AudioSource::*)(AssetRef<AudioClip>);
    using OneShotScaledCall = void (AudioSource::*)(AssetRef<AudioClip>, float);
    registry.Component<AudioSource>("AudioSource")
        .Summary("Plays audio clips; playing follows the simulated clock")
        .TAVREL_FIELD(clip)
        .TAVREL_FIELD(playOnAwake)
        .TAVREL_FIELD(loop)
        .TAVREL_FIELD(volume)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("time", &AudioSource::time, &AudioSource::set_time)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", static_cast<OneShotCall>(&AudioSource::PlayOneShot))
        .Method("PlayOneShot", static_cast<OneShotScaledCall>(&AudioSource::PlayOneShot))
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("set_clip", &AudioSource::set_clip);
}

} // namespace tavrel
