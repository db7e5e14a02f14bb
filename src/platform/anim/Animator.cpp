/*
 * Runs a state machine that shows one clip at a time and poses it once per frame. Awake turns the
 * scene data into `parameters_` and `states_` and enters the start state; until then no state can
 * be found and there is no system to join. The setters only write parameter values, which the next
 * Animate reads: it takes at most one transition, moves the normalised time on and applies the
 * clip. Play changes the state at once, but the pose follows in the next Animate.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

void Animator::Awake() {
    system_ = &gameObject().scene().System<AnimationSystem>();
    parameters_.clear();
    for (const AnimatorParameterData& parameter : parameters)
        parameters_.push_back({parameter.name, parameter.value, false});
    states_.clear();
    states_.reserve(states.size());
    // Each State points into `states`, so that vector must not grow, shrink or be reassigned after
    // this loop. A state whose clip is missing is still added, which keeps indexes equal to those
    // in `states` and lets transitions reach it; it just poses nothing.
    for (const AnimatorStateData& data : states) {
        State state{&data, std::nullopt};
        if (!data.clip.empty()) {
            const auto clip =
                std::find_if(clips.begin(), clips.end(), [&](auto& c) { return c.name == data.clip; });
            if (clip == clips.end())
                Debug::LogError(Describe() + ": state \"" + data.name + "\" names no clip: \"" + data.clip +
                                "\"");
            else
                state.clip.emplace(*clip, transform(), *this);
        }
        states_.push_back(std::move(state));
    }
    // Bad transitions are only reported here and stay in the list; Animate passes over them.
    for (const AnimatorTransitionData& transition : transitions)
        if (FindState(transition.to) < 0 || (!transition.from.empty() && FindState(transition.from) < 0))
            Debug::LogError(Describe() + ": transition \"" + transition.from + "\" -> \"" + transition.to +
                            "\" names a state that does not exist");
    int start = defaultState.empty() ? 0 : FindState(defaultState);
    if (start < 0) {
        Debug::LogError(Describe() + ": defaultState names no state: \"" + defaultState + "\"");
        start = 0;
    }
    if (!states_.empty()) Enter(start, 0);
}

// `system_` is null before Awake and after OnDestroy, so enabling at those times joins nothing.
void Animator::OnEnable() {
    if (system_) system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Animator::OnDestroy() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name) {
    for (Parameter& parameter : parameters_)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    return const_cast<Animator*>(this)->FindParameter(name);
}

// The returned reference lasts only until another parameter is added, since `parameters_` may then
// move its storage.
Animator::Parameter& Animator::Touch(std::string_view name) {
    if (Parameter* found = FindParameter(name)) return *found;
    return parameters_.emplace_back(Parameter{std::string(name), 0, false});
}

void Animator::SetTrigger(const std::string& name) {
    Parameter& parameter = Touch(name);
    parameter.value = 1;
    parameter.trigger = true;
}

// Uses FindParameter, not Touch, so clearing an unknown name does not create it.
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* parameter = FindParameter(name)) parameter->value = 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Touch(name).value = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter ? parameter->value : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    Touch(name).value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0;
}

// Returns the first match, or -1, so of two states with one name only the earlier can be entered
// by name.
int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].data->name == name) return static_cast<int>(i);
    return -1;
}

// Recording the frame makes Animate hold `normalizedTime` for the rest of this frame instead of
// advancing it straight away.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = normalizedTime;
    enteredFrame_ = clock().frameCount();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int index = FindState(state);
    if (index >= 0) Enter(index, normalizedTime);
}

// A speed parameter that was never set reads as 0 and freezes the state. With speed 2 and the
// parameter at 0.5 the result is 1.
float Animator::CurrentSpeed() const {
    if (current_ < 0) return 0;
    const AnimatorStateData& data = *states_[current_].data;
    float speed = data.speed;
    if (!data.speedParameter.empty()) speed *= GetFloat(data.speedParameter);
    return speed;
}

// The name in the result is a view into `states`, valid only as long as that string is.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || current_ < 0) return {};
    const State& state = states_[current_];
    return {state.data->name, normalizedTime_, state.clip ? state.clip->length() : 0.0f, CurrentSpeed()};
}

// Returns true even with no state or a finished one, so the animator stays on the system's list
// until it is disabled or destroyed.
bool Animator::Animate(float deltaTime, std::int64_t frame) {
    if (current_ < 0) return true;
    for (const AnimatorTransitionData& transition : transitions) {
        if (!transition.from.empty() && transition.from != states_[current_].data->name) continue;
        Parameter* trigger = FindParameter(transition.trigger);
        // Only the value is tested, so a parameter set through SetBool or SetFloat fires too, and
        // is zeroed like a trigger.
        if (!trigger || trigger->value == 0) continue;
        const int target = FindState(transition.to);
        // Skipping before the trigger is cleared leaves it set for a later transition in the list.
        if (target < 0) continue;
        trigger->value = 0;
        Enter(target, 0);
        break;
    }
    // Looked up after the loop, because Enter may have changed `current_`.
    const State& state = states_[current_];
    const float length = state.clip ? state.clip->length() : 0.0f;
    // Dividing by the length turns seconds into normalised time: 0.5 s at speed 1 in a 2 s clip
    // adds 0.25. The length test also avoids dividing by zero.
    if (enteredFrame_ != frame && length > 0) normalizedTime_ += CurrentSpeed() * deltaTime / length;
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (state.data->loop && (normalizedTime_ < 0 || normalizedTime_ >= 1))
        normalizedTime_ -= std::floor(normalizedTime_);
    if (state.clip) state.clip->Apply(std::clamp(normalizedTime_, 0.0f, 1.0f) * length);
    return true;
}

TAVREL_REGISTER(Animator) {
    registry.Record<AnimatorStateData>("AnimatorState")
        .TAVREL_FIELD(name)
        .TAVREL_FIELD(clip)
        .TAVREL_FIELD(speed)
        .TAVREL_FIELD(speedParameter)
        .TAVREL_FIELD(loop);
    registry.Record<AnimatorTransitionData>("AnimatorTransition")
        .TAVREL_FIELD(from)
        .TAVREL_FIELD(to)
        .TAVREL_FIELD(trigger);
    registry.Record<AnimatorParameterData>("AnimatorParameter").TAVREL_FIELD(name).TAVREL_FIELD(value);
    // "Play" is bound to PlayState because a pointer to Play would still need its second argument;
    // such calls start at time 0.
    registry.Component<Animator>("Animator")
        .Summary("State machine over clips, switched by triggers")
        .TAVREL_FIELD(clips)
        .TAVREL_FIELD(states)
        .TAVREL_FIELD(transitions)
        .TAVREL_FIELD(parameters)
        .TAVREL_FIELD(defaultState)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("SetFloat", &Animator::SetFloat)
        .Method("SetBool", &Animator::SetBool)
        .Method("Play", &Animator::PlayState);
}

} // namespace tavrel
