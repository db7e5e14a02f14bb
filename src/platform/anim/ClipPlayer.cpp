/*
 * Keeps one ClipState per clip name and, once per frame, advances and poses those that are
 * playing. `states_` owns the states, while `order_` holds plain pointers to them sorted by layer,
 * so it must be rebuilt whenever a state is added or replaced or changes layer. Play marks a state
 * and joins the AnimationSystem. Stopping only clears the mark: the next Animate finds nothing
 * playing, returns false and so drops off the system's list.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

// Only the posing order changes; clips already playing on the new layer go on until the next Play
// there.
void ClipState::set_layer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (player_) player_->SortOrder();
}

ClipState* ClipPlayer::GetState(std::string_view name) const {
    for (auto& state : states_)
        if (state->name() == name) return state.get();
    return nullptr;
}

// Sets the link back to the player that set_layer needs to trigger a new sort.
std::unique_ptr<ClipState> ClipPlayer::Bind(const AnimationClipData& clip) {
    auto state = std::make_unique<ClipState>(BoundClip(clip, transform(), *this));
    state->player_ = this;
    return state;
}

void ClipPlayer::Awake() {
    system_ = &gameObject().scene().System<AnimationSystem>();
    states_.clear();
    states_.reserve(clips.size());
    for (const AnimationClipData& clip : clips) {
        if (GetState(clip.name)) {
            Debug::LogError(Describe() + ": two clips are named \"" + clip.name + "\"; the first is used");
            continue;
        }
        states_.push_back(Bind(clip));
    }
    // Comes before autoPlay so that the posing order is ready. If the player is not enabled yet,
    // Play still marks the clip and OnEnable joins later.
    SortOrder();
    if (!autoPlay.empty() && !Play(autoPlay))
        Debug::LogError(Describe() + ": autoPlay names no clip: \"" + autoPlay + "\"");
}

// A replacement starts with default speed, layer and wrap mode and is not playing; pointers to the
// state it replaces become invalid. The returned reference survives later growth of `states_`, as
// each state has its own allocation.
ClipState& ClipPlayer::AddClip(AnimationClipData clip) {
    auto state = Bind(clip);
    ClipState& added = *state;
    const auto same =
        std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s->name() == clip.name; });
    if (same != states_.end())
        *same = std::move(state);
    else
        states_.push_back(std::move(state));
    auto data = std::find_if(clips.begin(), clips.end(), [&](auto& c) { return c.name == clip.name; });
    if (data != clips.end())
        *data = std::move(clip);
    else
        clips.push_back(std::move(clip));
    SortOrder();
    return added;
}

// Later poses overwrite earlier ones, so the sort must be stable: clips A, B, C on layers 1, 0, 1
// are posed as B, A, C, and C wins over A.
void ClipPlayer::SortOrder() {
    order_.clear();
    for (auto& state : states_)
        order_.push_back(state.get());
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->layer() < b->layer(); });
}

// May be called repeatedly, since Add ignores a player already listed.
void ClipPlayer::Join() {
    if (system_ && isActiveAndEnabled()) system_->Add(*this);
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* state = GetState(name);
    if (!state) return false;
    if (state->playing_) return true;
    for (auto& other : states_)
        if (other.get() != state && other->playing_ && other->layer_ == state->layer_) StopState(*other);
    // The time is left alone, so a clip can start from a time set beforehand.
    state->playing_ = true;
    state->playedFrame_ = clock().frameCount();
    Join();
    return true;
}

void ClipPlayer::StopState(ClipState& state) {
    state.playing_ = false;
    state.normalizedTime_ = 0;
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = GetState(name)) StopState(*state);
}

void ClipPlayer::Stop() {
    for (auto& state : states_)
        StopState(*state);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* state = GetState(name);
    return state && state->playing_;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing_; });
}

void ClipPlayer::Sample(std::string_view name) {
    if (ClipState* state = GetState(name))
        state->clip_.Apply(std::clamp(state->normalizedTime_, 0.0f, 1.0f) * state->length());
}

// OnDisable keeps the playing marks and times, so clips resume where they were.
void ClipPlayer::OnEnable() {
    if (isPlaying()) Join();
}

void ClipPlayer::OnDisable() {
    if (system_) system_->Remove(*this);
}

void ClipPlayer::OnDestroy() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

bool ClipPlayer::Animate(float deltaTime, std::int64_t frame) {
    bool any = false;
    // Indexing, not iterators: a pose that activates an object may run code that adds clips.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        ClipState& state = *order_[i];
        if (!state.playing_) continue;
        float& t = state.normalizedTime_;
        // In the frame of Play the time stands still, so the start pose is shown.
        if (state.playedFrame_ != frame) {
            if (state.length() > 0)
                t += state.speed_ * deltaTime / state.length();
            else if (state.speed_ != 0)
                t = state.speed_ > 0 ? 1.0f : 0.0f; // a clip of no length ends at once
        }
        bool ends = false;
        switch (state.wrapMode_) {
        case WrapMode::ClampForever:
            break;
        case WrapMode::Loop:
            // A time of exactly 1 becomes 0, and -0.25 becomes 0.75.
            if (t < 0 || t >= 1) t -= std::floor(t);
            break;
        case WrapMode::Once:
            // The direction matters: a forward clip starting at 0 must not count as finished. A
            // backward clip at 0 ends at once, so set its time to 1 before playing it. At speed 0
            // it never ends.
            ends = (state.speed_ > 0 && t >= 1) || (state.speed_ < 0 && t <= 0);
            break;
        }
        // Must come before StopState, which rewinds `t`. A step to 1.1 is clamped to 1, so the
        // exact end pose is what remains.
        state.clip_.Apply(std::clamp(t, 0.0f, 1.0f) * state.length());
        if (ends)
            StopState(state);
        else
            any = true;
    }
    return any;
}

TAVREL_REGISTER(ClipPlayer) {
    registry.Enum<WrapMode>(
        "WrapMode",
        {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"ClampForever", WrapMode::ClampForever}});
    // Stop is overloaded and cannot be named by a plain member pointer, so the single-form
    // wrappers are registered.
    registry.Component<ClipPlayer>("ClipPlayer")
        .Summary("Plays named clips on its object and its children")
        .TAVREL_FIELD(clips)
        .TAVREL_FIELD(autoPlay)
        .Method("Play", &ClipPlayer::PlayClip)
        .Method("Stop", &ClipPlayer::StopClip);
}

} // namespace tavrel
