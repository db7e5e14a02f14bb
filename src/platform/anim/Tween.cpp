/*
 * Moves values from one number to another over time and passes them to callbacks, ending a tween
 * when its owner dies or becomes inactive. TweenSystem keeps running tweens in `entries_`, and
 * OnTweens calls Step on each once per frame. While that loop runs, `entries_` must neither grow
 * nor shrink, because a callback may be executing from inside it: new tweens wait in `incoming_`
 * and cancelled ones are only marked done. The functions in the Tween namespace find the right
 * scene's system and forward to it.
 */
#include "platform/anim/Tween.h"

#include "platform/core/Component.h"
#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavrel {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Frame times are float sums; this absorbs their rounding so an end lands on its frame, not the next.
constexpr double kEndTolerance = 1e-5;
// Keeps Step from dividing by zero. It is below kEndTolerance, so a tween of duration 0 without
// delay finishes on its first step.
constexpr float kMinDuration = 1e-6f;

// Ids rise from 0 across all scenes. Find relies on the rising order, and negative ids are free to
// mean no tween.
TweenId NextId() {
    static TweenId next = 0;
    return next++;
}

GameObject& ObjectOf(Object& owner) {
    if (auto* object = dynamic_cast<GameObject*>(&owner)) return *object;
    if (auto* component = dynamic_cast<Component*>(&owner)) return component->gameObject();
    throw std::invalid_argument("a tween's owner is a game object or a component");
}
} // namespace

// Returns exactly 0 and 1 at the ends, which Step uses to hit `from` and `to` without rounding.
// InOutSine gives about 0.146 at 0.25 and 0.5 at 0.5.
float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InOutSine:
        return static_cast<float>(-(std::cos(kPi * t) - 1.0) / 2.0);
    }
    return t;
}

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {
    entries_.reserve(128);
    incoming_.reserve(16);
}

TweenId TweenSystem::Start(Object& owner, TweenSpec tween) {
    GameObject& object = ObjectOf(owner);
    tween.duration = std::max(tween.duration, kMinDuration);
    tween.delay = std::max(tween.delay, 0.0f);
    // Folds every negative count into the one value Step tests for.
    if (tween.pingPong < 0) tween.pingPong = kForever;
    Entry entry{NextId(),
                &owner,
                &object,
                Ref<Object>(&owner),
                std::move(tween),
                0,
                scene_.runtime().clock().frameCount(),
                false};
    // Read before the entry is moved away. Growing `entries_` during an update could move the
    // tween whose callback is calling Start.
    const TweenId id = entry.id;
    (updating_ ? incoming_ : entries_).push_back(std::move(entry));
    return id;
}

TweenId TweenSystem::StartColor(Object& owner, Color from, Color to, float duration,
                                std::function<void(Color)> onUpdate, Ease ease) {
    // Tweens a factor from 0 to 1 and mixes the colours in the callback; at 1 it passes `to`
    // itself, free of rounding.
    TweenSpec tween{.from = 0, .to = 1, .duration = duration, .ease = ease};
    tween.onUpdate = [from, to, onUpdate = std::move(onUpdate)](float f) {
        onUpdate(f >= 1 ? to : from + (to - from) * f);
    };
    return Start(owner, std::move(tween));
}

TweenSystem::Entry* TweenSystem::Find(TweenId id) {
    return const_cast<Entry*>(static_cast<const TweenSystem*>(this)->Find(id));
}

// The binary search needs `entries_` sorted by id. Start appends rising ids, erasing keeps the
// order, and OnTweens adds `incoming_` at the end. A tween marked done counts as not found, even
// while it is still stored.
const TweenSystem::Entry* TweenSystem::Find(TweenId id) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                        [](const Entry& e, TweenId wanted) { return e.id < wanted; });
    if (found != entries_.end() && found->id == id) return found->done ? nullptr : &*found;
    for (const Entry& entry : incoming_)
        if (entry.id == id) return entry.done ? nullptr : &entry;
    return nullptr;
}

// Cancelling skips onComplete and leaves the last value in place. A second call for the same id
// returns false.
bool TweenSystem::Cancel(TweenId id) {
    Entry* entry = id < 0 ? nullptr : Find(id);
    if (!entry) return false;
    entry->done = true;
    // A tween may cancel itself from its own callback; its storage must outlive that call.
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.done; });
    return true;
}

// Matches the exact owner passed to Start: cancelling for a game object leaves tweens started with
// one of its components running.
int TweenSystem::CancelAll(const Object& owner) {
    int count = 0;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& entry : *list)
            if (!entry.done && entry.ownerKey == &owner) {
                entry.done = true;
                ++count;
            }
    if (count && !updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.done; });
        std::erase_if(incoming_, [](const Entry& e) { return e.done; });
    }
    return count;
}

bool TweenSystem::IsRunning(TweenId id) const {
    return id >= 0 && Find(id) != nullptr;
}

std::size_t TweenSystem::runningCount() const {
    std::size_t count = 0;
    for (auto* list : {&entries_, &incoming_})
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](auto& e) { return !e.done; }));
    return count;
}

bool TweenSystem::OwnerLive(const Entry& entry) const {
    // The object pointer is read only while the owner lives; a component's object outlives it.
    return entry.owner.get() && entry.ownerObject->activeInHierarchy() && !entry.ownerObject->destroying();
}

// Returns false when the tween is over. Elapsed time less the delay gives the run time, which is
// split into a leg (one pass between the ends) and a position within it.
bool TweenSystem::Step(Entry& entry, float deltaTime, std::int64_t frame) {
    // An inactive owner ends the tween rather than pausing it, with no final value and no
    // onComplete.
    if (!OwnerLive(entry)) return false;
    const TweenSpec& tween = entry.tween;
    // A tween started before this frame's update shows its start value first, or begins its delay,
    // without losing a frame's time.
    if (entry.startFrame != frame) entry.elapsed += deltaTime;
    const double run = entry.elapsed - tween.delay;
    // Nothing is sent during the delay, so the target keeps its own value until then.
    if (run < -kEndTolerance) return true;

    const double duration = tween.duration;
    const bool forever = tween.pingPong == kForever;
    // One ping-pong is a pass there and a pass back: 0 gives 1 leg, 1 gives 2, 3 gives 6. The
    // number is not used for a tween that runs forever.
    const double legs = tween.pingPong == 0 ? 1.0 : 2.0 * tween.pingPong;
    bool last = false;
    double leg = 0;
    double within = 0;
    // Pins the position to the end of the last leg, however far the frame overshot. With duration
    // 0.5 and one ping-pong this starts at a run of 0.99999: leg 1, within 0.5, so the value is
    // exactly `from`.
    if (!forever && run >= legs * duration - kEndTolerance) {
        last = true;
        leg = legs - 1;
        within = duration;
    } else {
        // With duration 0.5 and a run of 0.6, leg is 1 and within is 0.1. That leg goes backward,
        // so the fraction 0.2 becomes 0.8, and a linear tween from 0 to 10 yields 8. The max
        // covers a run slightly below 0 that the tolerance let through.
        leg = std::floor(std::max(run, 0.0) / duration);
        within = std::max(run, 0.0) - leg * duration;
    }
    const bool backward = std::fmod(leg, 2.0) >= 1.0;
    const float fraction = static_cast<float>(within / duration);
    // The fraction is mirrored before easing, so the way back retraces the same curve.
    const float eased = EaseValue(tween.ease, backward ? 1.0f - fraction : fraction);
    const float value = eased >= 1   ? tween.to
                        : eased <= 0 ? tween.from
                                     : tween.from + (tween.to - tween.from) * eased;

    // If the callback fails, the tween ends here and onComplete is not called.
    if (tween.onUpdate && !Guarded(entry.ownerKey, "tween update", [&] { tween.onUpdate(value); }))
        return false;
    if (!last) return true;
    // Checked again because onUpdate may have cancelled this tween, or deactivated or destroyed
    // its owner.
    if (tween.onComplete && !entry.done && OwnerLive(entry))
        Guarded(entry.ownerKey, "tween complete", [&] { tween.onComplete(); });
    return false;
}

// A tween started by a callback in this loop gets its first step next frame, and that step already
// adds the frame's time.
void TweenSystem::OnTweens() {
    const Clock& clock = scene_.runtime().clock();
    const float deltaTime = clock.deltaTime();
    const std::int64_t frame = clock.frameCount();
    updating_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.done) continue;
        if (!Step(entry, deltaTime, frame)) entries_[i].done = true;
    }
    updating_ = false;
    // Finished entries go first and waiting ones are appended after, which keeps the ids rising
    // for Find.
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
    for (Entry& entry : incoming_)
        if (!entry.done) entries_.push_back(std::move(entry));
    incoming_.clear();
}

void TweenSystem::OnSceneEnd() {
    entries_.clear();
    incoming_.clear();
}

namespace Tween {

namespace {
// An id does not say which scene it belongs to, so Cancel and IsRunning search only the current
// runtime's scene, and return false if there is none.
TweenSystem* CurrentSystem() {
    Runtime* runtime = Runtime::Current();
    return runtime && runtime->hasScene() ? runtime->scene().FindSystem<TweenSystem>() : nullptr;
}
} // namespace

// Uses the owner's scene, not the current one, and throws if the owner is neither a game object
// nor a component.
TweenId Start(Object& owner, TweenSpec tween) {
    return ObjectOf(owner).scene().System<TweenSystem>().Start(owner, std::move(tween));
}

TweenId Value(Object& owner, float from, float to, float duration, std::function<void(float)> onUpdate,
              Ease ease) {
    return Start(
        owner, {.from = from, .to = to, .duration = duration, .ease = ease, .onUpdate = std::move(onUpdate)});
}

TweenId ColorTo(Object& owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate,
                Ease ease) {
    return ObjectOf(owner).scene().System<TweenSystem>().StartColor(owner, from, to, duration,
                                                                    std::move(onUpdate), ease);
}

TweenId Alpha(Object& owner, float from, float to, float duration, std::function<void(float)> setAlpha,
              Ease ease, int pingPong) {
    return Start(owner, {.from = from,
                         .to = to,
                         .duration = duration,
                         .ease = ease,
                         .pingPong = pingPong,
                         .onUpdate = std::move(setAlpha)});
}

bool Cancel(TweenId id) {
    TweenSystem* system = CurrentSystem();
    return system && system->Cancel(id);
}

// Unlike Start, an owner of another kind is no error here: nothing is cancelled and the count is
// 0.
int CancelAll(const Object& owner) {
    if (auto* object = dynamic_cast<const GameObject*>(&owner))
        if (auto* system = object->scene().FindSystem<TweenSystem>()) return system->CancelAll(owner);
    if (auto* component = dynamic_cast<const Component*>(&owner))
        if (auto* system = component->gameObject().scene().FindSystem<TweenSystem>())
            return system->CancelAll(owner);
    return 0;
}

bool IsRunning(TweenId id) {
    TweenSystem* system = CurrentSystem();
    return system && system->IsRunning(id);
}

} // namespace Tween

} // namespace tavrel
