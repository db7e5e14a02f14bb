#pragma once
// Plays a video clip on the simulated clock: Play at time t plays until t + the clip's length (for
// ever when looping), paused time does not count, and nothing needs a per-frame update. Frames are
// not decoded yet; what the player reports (playing, position) is what a decoding player would show.
//
// Disabling the player (or deactivating its object) stops it, so a hidden video panel never goes on
// playing behind the user's back.
#include "platform/core/Component.h"
#include "platform/video/VideoClip.h"

namespace tavrel {

class VideoPlayer : public Component {
public:
    AssetRef<VideoClip> clip; // what Play plays; change it through set_clip while playing
    bool playOnAwake = false; // plays `clip` each time the player becomes enabled
    bool isLooping = false;

    // Stops what plays and sets the clip Play will play.
    void set_clip(AssetRef<VideoClip> newClip);
    // Starts the clip from the beginning, or resumes it when paused. Does nothing without a clip.
    void Play();
    // Holds the clip where it is; Play resumes from there.
    void Pause();
    // Ends playback; the position goes back to 0.
    void Stop();

    // Started and neither paused, stopped nor run to its end.
    bool isPlaying() const;
    bool isPaused() const { return active_ && paused_; }
    // Position in the clip, seconds: 0 when stopped, the length once a non-looping clip has ended.
    double time() const;
    // Seeks within the clip (clamped to its length); while stopped it does nothing.
    void set_time(double seconds);
    // Length of the current clip, seconds (0 without a clip).
    double length() const { return clip ? clip->length : 0.0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;

    bool active_ = false; // Play called and not stopped (may be paused or at its end)
    bool paused_ = false;
    double startTime_ = 0; // frame time at which position 0 was (or would have been)
    double pausedAt_ = 0;
};

} // namespace tavrel
