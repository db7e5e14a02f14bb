#pragma once
// Value tweens driven by the frame loop's tween phase (after task continuations, before animation).
//
// A tween belongs to an owner: a game object or a component. It ends, without calling back, once its
// owner is destroyed or the owner's object is no longer active in the hierarchy; so a callback never
// runs on a dead or hidden object. Callbacks run inside the error guard; one that throws ends its
// tween. Time is the frame's deltaTime; a tween started during a frame before the tween phase holds
// its start value in that frame, so its end value lands on the frame `delay + duration` later.
//
//   auto id = Tween::Start(image.gameObject(), {.from = 0, .to = 1, .duration = 0.3f,
//                                               .ease = Ease::InOutSine,
//                                               .onUpdate = [&image](float v) { image.set_alpha(v); }});
//   Tween::Cancel(id);
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Math.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace tavrel {

class GameObject;
class Object;
class Scene;

enum class Ease {
    Linear = 0,
    InOutSine = 1, // slow at both ends; 0.5 at the midpoint
};

// The eased fraction of `t` in [0, 1]; 0 and 1 map to exactly 0 and 1.
float EaseValue(Ease ease, float t);

// Ids are unique in the process and never reused, so a stale id cancels nothing.
using TweenId = int;
inline constexpr TweenId kNoTween = -1;
inline constexpr int kForever = -1;

struct TweenSpec {
    float from = 0;
    float to = 1;
    float duration = 1; // seconds of one leg from -> to
    float delay = 0;    // seconds before the first update
    Ease ease = Ease::Linear;
    // Round trips from -> to -> from after which the tween ends; 0 plays one leg; kForever never ends.
    int pingPong = 0;
    std::function<void(float)> onUpdate = {}; // every frame of the run, with the eased value
    std::function<void()> onComplete = {};    // once, after the last update; not on cancel or owner loss
};

class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);

    TweenId Start(Object& owner, TweenSpec tween);
    // From one colour to another, channel by channel, with one eased fraction.
    TweenId StartColor(Object& owner, Color from, Color to, float duration,
                       std::function<void(Color)> onUpdate, Ease ease = Ease::InOutSine);
    // Ends the tween without calling back; false when it was not running.
    bool Cancel(TweenId id);
    // Ends every tween of that owner (exactly that object, not its children or components); the count.
    int CancelAll(const Object& owner);
    bool IsRunning(TweenId id) const;
    std::size_t runningCount() const;

    void OnTweens() override;
    void OnSceneEnd() override;

private:
    Scene& scene_;
    struct Entry {
        TweenId id;
        const Object* ownerKey;
        GameObject* ownerObject; // the owner, or the component owner's object
        Ref<Object> owner;
        TweenSpec tween;
        double elapsed = 0;
        std::int64_t startFrame;
        bool done = false;
    };
    bool OwnerLive(const Entry& entry) const;
    bool Step(Entry& entry, float deltaTime, std::int64_t frame); // false when it ended
    Entry* Find(TweenId id);
    const Entry* Find(TweenId id) const;

    std::vector<Entry> entries_;  // in start order, so sorted by id
    std::vector<Entry> incoming_; // started while the phase runs; join after it
    bool updating_ = false;
};

// Facades: the owner's scene's TweenSystem, or the current scene's for an id.
namespace Tween {
TweenId Start(Object& owner, TweenSpec tween);
TweenId Value(Object& owner, float from, float to, float duration, std::function<void(float)> onUpdate,
              Ease ease = Ease::InOutSine);
TweenId ColorTo(Object& owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate,
                Ease ease = Ease::InOutSine);
// Canvas-group alpha through a setter; the tween belongs to `owner`.
TweenId Alpha(Object& owner, float from, float to, float duration, std::function<void(float)> setAlpha,
              Ease ease = Ease::InOutSine, int pingPong = 0);
// Alpha of a component with alpha() and set_alpha(float), from its current alpha; owned by it.
template <class Group>
requires std::derived_from<Group, Object> && requires(Group& group) {
    { group.alpha() } -> std::convertible_to<float>;
    group.set_alpha(0.0f);
}
TweenId Alpha(Group& group, float to, float duration, Ease ease = Ease::InOutSine, int pingPong = 0) {
    Group* target = &group; // owner and target are one, so the tween ends before the target dies
    return Alpha(
        group, group.alpha(), to, duration, [target](float alpha) { target->set_alpha(alpha); }, ease,
        pingPong);
}
bool Cancel(TweenId id);
int CancelAll(const Object& owner);
bool IsRunning(TweenId id);
} // namespace Tween

} // namespace tavrel
