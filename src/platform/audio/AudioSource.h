#pragma once
// Plays audio clips. Whether a sound is playing follows the simulated clock: Play at time t plays
// until t + the clip's length (for ever when looping), so headless runs and tests see the same
// timing as runs with sound. The device (AudioDevice) only makes the sound audible.
//
// With playOnAwake set, the source plays `clip` each time it becomes enabled on an active object,
// which happens before any Start in the scene; a component that wants its own clip instead clears
// playOnAwake and calls Play itself. Disabling the source stops everything it plays.
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

#include <vector>

namespace tavrel {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AssetRef<AudioClip> clip; // what Play plays; assign through set_clip while playing
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1.0f; // 0..1, taken when a sound starts

    // Stops what plays and sets the clip Play will play.
    void set_clip(AssetRef<AudioClip> newClip);
    // (Re)starts `clip` from the beginning, or from the position set_time gave while stopped.
    // Does nothing without a clip.
    void Play();
    // Plays `oneShot` once on top of whatever plays; keeps `clip` and is ended by Stop.
    void PlayOneShot(AssetRef<AudioClip> oneShot) { PlayOneShot(std::move(oneShot), 1.0f); }
    void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale);
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip where it is; isPlaying() is false until UnPause.
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding at the current frame time.
    bool isPlaying() const;
    // Playback position in the clip, seconds (0 when stopped).
    float time() const;
    // Seeks the playing or paused clip; while stopped, sets where the next Play starts.
    void set_time(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        double end;
        AudioDevice::Voice voice;
    };
    double ClipLength() const;
    void ReleaseMain();
    AudioDevice& Device() const;
    double Now() const;
    void ReleaseFinishedOneShots();

    AssetRef<AudioClip> playing_; // the clip the current playback started with
    bool active_ = false;         // Play called and not stopped (may be paused or ended)
    bool paused_ = false;
    double startTime_ = 0; // frame time at which position 0 was (or would have been)
    double pausedAt_ = 0;  // position when paused
    double pendingOffset_ = 0;
    AudioDevice::Voice voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace tavrel
