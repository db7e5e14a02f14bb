/*
 * Works out playback from the clock instead of advancing a position each frame. While playing, the
 * position is the clock's time minus startTime_; while paused it is the stored pausedAt_. Play,
 * Pause and set_time change only these values, and isPlaying and time derive their answers when
 * asked.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

void VideoPlayer::set_clip(AssetRef<VideoClip> newClip) {
    Stop();
    clip = std::move(newClip);
}

void VideoPlayer::Play() {
    if (!clip) return;
    if (active_ && paused_) {
        paused_ = false;
        // Shifts the start so the pause does not count: started at 10, paused at 13 and resumed at
        // 20, startTime_ becomes 17, and at 21 the position is 4.
        startTime_ = clock().time() - pausedAt_;
        return;
    }
    // Playing, stopped or ended: (re)start from the beginning, as a fresh press of play does on a
    // clip that has run out. A playing clip keeps going.
    if (active_ && isPlaying()) return;
    active_ = true;
    paused_ = false;
    startTime_ = clock().time();
}

void VideoPlayer::Pause() {
    if (!active_ || paused_) return;
    // Must be read before paused_ is set, because Elapsed then returns pausedAt_ itself.
    pausedAt_ = time();
    paused_ = true;
}

void VideoPlayer::Stop() {
    active_ = false;
    paused_ = false;
    pausedAt_ = 0;
}

double VideoPlayer::Elapsed() const {
    return paused_ ? pausedAt_ : clock().time() - startTime_;
}

bool VideoPlayer::isPlaying() const {
    if (!active_ || paused_ || !clip) return false;
    return isLooping || Elapsed() < clip->length;
}

double VideoPlayer::time() const {
    if (!active_ || !clip) return 0.0;
    const double elapsed = std::max(0.0, Elapsed());
    // Returns before fmod, which gives NaN for a zero length. With a length of 8.5, 20 seconds of
    // looping give position 3.
    if (clip->length <= 0) return 0.0;
    if (isLooping) return std::fmod(elapsed, clip->length);
    return std::min(elapsed, clip->length);
}

void VideoPlayer::set_time(double seconds) {
    if (!active_ || !clip) return;
    const double position = std::clamp(seconds, 0.0, clip->length);
    if (paused_)
        pausedAt_ = position;
    else
        startTime_ = clock().time() - position;
}

void VideoPlayer::OnEnable() {
    // Stopping first makes Play start from 0 rather than resume or carry on.
    if (playOnAwake) {
        Stop();
        Play();
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

TAVREL_REGISTER(VideoPlayer) {
    registry.Component<VideoPlayer>("VideoPlayer")
        .Summary("Plays a video clip on the simulated clock")
        .TAVREL_FIELD(clip)
        .TAVREL_FIELD(playOnAwake)
        .TAVREL_FIELD(isLooping)
        .Property("isPlaying", &VideoPlayer::isPlaying)
        .Property("isPaused", &VideoPlayer::isPaused)
        .Property("time", &VideoPlayer::time, &VideoPlayer::set_time)
        .Property("length", &VideoPlayer::length)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop)
        .Method("set_clip", &VideoPlayer::set_clip);
}

} // namespace tavrel
