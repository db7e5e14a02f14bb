#pragma once
// Plays named clips on an object and its children. Each clip has one state: speed, normalised time,
// layer and wrap mode. Playing a clip stops the other clips of its layer; give every clip a layer of
// its own to play them side by side. Where two playing clips drive one property, the higher layer
// wins, then the later clip in the list.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// What a clip does when its normalised time runs past 1 (or below 0 at a negative speed).
enum class WrapMode {
    Once = 0,         // poses the end, then stops and rewinds to 0
    Loop = 1,         // wraps round into [0, 1)
    ClampForever = 2, // the time keeps running, the end pose holds, and the clip stays playing
};

class ClipState {
public:
    explicit ClipState(BoundClip clip) : clip_(std::move(clip)) {}

    const std::string& name() const { return clip_.name(); }
    float length() const { return clip_.length(); }
    // Seconds of clip per second of frame time; 0 pauses (still playing), negative plays backwards.
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    // 0 is the first frame, 1 the last; outside [0, 1] after a clamp-forever overshoot.
    float normalizedTime() const { return normalizedTime_; }
    void set_normalizedTime(float time) { normalizedTime_ = time; }
    // Normalised time per second: speed / length.
    float normalizedSpeed() const { return length() > 0 ? speed_ / length() : 0; }
    void set_normalizedSpeed(float speed) { speed_ = speed * length(); }
    float time() const { return normalizedTime_ * length(); }
    void set_time(float seconds) { normalizedTime_ = length() > 0 ? seconds / length() : 0; }
    int layer() const { return layer_; }
    void set_layer(int layer);
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool playing() const { return playing_; }

private:
    friend class ClipPlayer;

    BoundClip clip_;
    float speed_ = 1;
    float normalizedTime_ = 0;
    int layer_ = 0;
    WrapMode wrapMode_ = WrapMode::Once;
    bool playing_ = false;
    std::int64_t playedFrame_ = -1; // the frame of the last Play; that frame holds the start pose
    class ClipPlayer* player_ = nullptr;
};

class ClipPlayer final : public Component, private Animated {
public:
    // Scene data, bound to the object's transforms when the player wakes.
    std::vector<AnimationClipData> clips;
    // A clip played when the player wakes; "" for none.
    std::string autoPlay;

    // The state of the clip of that name, or nullptr.
    ClipState* GetState(std::string_view name) const;
    ClipState* operator[](std::string_view name) const { return GetState(name); }
    // Every state, in the order of `clips`.
    const std::vector<std::unique_ptr<ClipState>>& states() const { return states_; }
    std::size_t GetClipCount() const { return states_.size(); }

    // Plays from the current normalised time and stops the other clips of the same layer. False when
    // no clip has that name. Playing a clip that already plays changes nothing.
    bool Play(std::string_view name);
    // Ends the clip's playing and rewinds it to 0; the pose it applied last stays.
    void Stop(std::string_view name);
    void Stop(); // every clip
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const; // any clip
    // Applies the clip's pose at its current time now, playing or not.
    void Sample(std::string_view name);
    // Adds a clip after the player woke (scene data goes through `clips`); replaces one of that name.
    ClipState& AddClip(AnimationClipData clip);

    // The forms event lists and scenario steps call (by name "Play" and "Stop").
    void PlayClip(std::string name) { Play(name); }
    void StopClip(std::string name) { Stop(name); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ClipState;
    bool Animate(float deltaTime, std::int64_t frame) override;
    const Object* AnimatedObject() const override { return this; }
    std::unique_ptr<ClipState> Bind(const AnimationClipData& clip);
    void StopState(ClipState& state);
    void SortOrder();
    void Join();

    std::vector<std::unique_ptr<ClipState>> states_;
    std::vector<ClipState*> order_; // by layer, then list order; the order poses are applied in
    AnimationSystem* system_ = nullptr;
};

} // namespace tavrel
