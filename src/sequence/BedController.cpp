/*
 * Plays a bed's clips by name and carries out requests for its sequences. A request finds its
 * sequence, raises _preparingSequence, resets whatever conflicts, takes the conditions in list
 * order and then calls PlayForward or PlayBackward. A clip sequence comes back through Play, which
 * sets speed and time on the player's clip. Start hands each sequence its bed, so it has to run
 * before requests. The preparation is a chain of coroutines, so lists, clips and sequences may
 * change at each co_await.
 */
#include "sequence/BedController.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {
float SpeedOf(BedController::PlayDirection direction) {
    switch (direction) {
    case BedController::PlayDirection::Forward:
        return 1;
    case BedController::PlayDirection::Backward:
        return -1;
    case BedController::PlayDirection::FastForward:
        return 5;
    case BedController::PlayDirection::FastBackward:
        return -5;
    }
    // Reached only by a value outside the enum, which plays at normal speed.
    return 1;
}

// Compares objects, not identifiers: two sequences sharing a name stay distinct, and an empty
// entry matches nothing.
bool Contains(const std::vector<Ref<Sequence>>& list, const Sequence& sequence) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<Sequence>& s) { return s.get() == &sequence; });
}

// The toggle and the directed requests close the tablet's windows; a scene without a showroom
// controller (a bed on its own) has none to close.
void CloseTabletWindows() {
    if (GameController* controller = GameController::Instance()) controller->CloseWindows();
}

// Clears the request guard however the preparation ends: done, refused, failed or cancelled.
struct PreparingScope {
    bool& preparing;
    explicit PreparingScope(bool& flag) : preparing(flag) { preparing = true; }
    // A copy would clear the flag a second time, possibly during a later request.
    PreparingScope(const PreparingScope&) = delete;
    ~PreparingScope() { preparing = false; }
};
} // namespace

void BedController::Start() {
    // Init gives each sequence its bed; until it has one, a ClipSequence ignores PlayForward,
    // PlayBackward and Pause.
    for (auto& sequence : _sequences)
        if (Sequence* s = sequence.get()) s->Init(*this);
    if (ClipPlayer* player = animation()) {
        int layer = 0;
        for (auto& state : player->states()) {
            // Each clip gets a layer of its own, numbered 0, 1, 2 in the player's order.
            state->set_layer(layer++);
            // A ClipSequence counts as completed while its normalized time is 1 or more, so the
            // time must not wrap at the end.
            state->set_wrapMode(WrapMode::ClampForever);
        }
    }
}

ClipState* BedController::State(const std::string& name) const {
    ClipPlayer* player = animation();
    return player ? player->GetState(name) : nullptr;
}

// Also changes the course of a clip under way: speed and time are set in place, and an unknown
// name does nothing.
void BedController::Play(std::string name, PlayDirection direction) {
    ClipState* state = State(name);
    if (!state) return;
    state->set_speed(SpeedOf(direction));
    // Without the clamp a clip whose time had run on to 1.8 would have to count back 0.8 before
    // its pose moved; cut to 1, it reverses at once.
    state->set_normalizedTime(std::clamp(state->normalizedTime(), 0.0f, 1.0f));
    // A clip already playing goes on from where it is. A state was found, so the player exists
    // here.
    if (!state->playing()) animation()->Play(name);
}

void BedController::Pause(std::string name) {
    // Speed 0 holds the clip where it is without stopping it; the next Play sets a new speed and
    // it goes on from there.
    if (ClipState* state = State(name)) state->set_speed(0);
}

void BedController::PauseAll() {
    if (ClipPlayer* player = animation())
        for (auto& state : player->states())
            state->set_speed(0);
}

bool BedController::IsPlaying(std::string name) const {
    ClipPlayer* player = animation();
    return player && player->IsPlaying(name);
}

void BedController::Stop(std::string name) {
    if (ClipPlayer* player = animation()) player->Stop(name);
}

void BedController::PerformSpecialAction(SpecialAction action) {
    if (action == SpecialAction::ResetAllAnimation) ResetAll();
    if (action == SpecialAction::StopAllAnimation) PauseAll();
}

void BedController::ResetAll() {
    ResetAllSequences();
}

Task<void> BedController::ResetAllSequences() {
    // Walks by index because the list may change during a wait, which would invalidate an
    // iterator. Empty entries are skipped.
    for (std::size_t i = 0; i < _sequences.size(); ++i)
        if (Sequence* sequence = _sequences[i].get()) co_await sequence->ResetToIdentity();
}

void BedController::PlaySequence(std::string identifier) {
    // Anything away from identity goes backward, whether it is under way, paused or completed. The
    // direction is settled before the identifier is moved from.
    const PlayDirection direction =
        IsSequenceIdentity(identifier) ? PlayDirection::Forward : PlayDirection::Backward;
    PlaySequence(std::move(identifier), direction);
    // Runs once the request finishes or first waits, so the windows close even when the request is
    // dropped or later refused.
    CloseTabletWindows();
}

void BedController::PlaySequenceForward(std::string identifier) {
    PlaySequence(std::move(identifier), PlayDirection::Forward);
    CloseTabletWindows();
}

void BedController::PlaySequenceBackward(std::string identifier) {
    PlaySequence(std::move(identifier), PlayDirection::Backward);
    CloseTabletWindows();
}

// Both directions go through the same preparation, so a backward play too resets conflicting
// sequences and needs its conditions to hold.
Task<void> BedController::PlaySequence(std::string identifier, PlayDirection direction) {
    Debug::Log("Play sequence attempt");
    Sequence* requested = GetSequence(identifier);
    if (!requested) co_return;
    Debug::Log("Play sequence found");
    // Requests are not queued: a second one made during the first one's preparation ends here and
    // has to be made again.
    if (_preparingSequence) co_return;
    Ref<Sequence> keep(requested);
    bool allowed = false;
    {
        // The inner block ends the guard before the sequence starts, so it covers the preparation
        // but not the motion; another request may come while this sequence is moving.
        PreparingScope preparing(_preparingSequence);
        allowed = co_await PrepareRequest(*requested);
    }
    // Preparation can take many seconds, so the Ref is asked again whether the sequence still
    // exists before the reference is used.
    if (!allowed || !keep.get()) co_return;
    if (direction == PlayDirection::Forward) {
        Debug::Log("Play sequence forward: " + identifier);
        requested->PlayForward();
    } else {
        Debug::Log("Play sequence backward: " + identifier);
        requested->PlayBackward();
    }
}

// Resets come before conditions, so a sequence played to meet a condition is not undone by the
// exclusion pass of the same request.
Task<bool> BedController::PrepareRequest(Sequence& requested) {
    for (std::size_t i = 0; i < _sequences.size(); ++i) {
        Sequence& old = *_sequences[i];
        if (old.isIdentity() || old.identifier() == requested.identifier()) continue;
        // Resets run one after another, so their times add up: two that take 1 s each delay the
        // request by about 2 s.
        if (Excludes(requested, old)) co_await old.ResetToIdentity();
    }
    Debug::Log("Play sequence sequences exluded");
    // A copy, because the sequence's own list could change while a condition is awaited.
    const std::vector<Sequence::Condition> conditions = requested.conditionSequences();
    // The first unmet condition ends the request. Sequences already moved for earlier conditions,
    // or reset above, stay as they are.
    for (const Sequence::Condition& condition : conditions)
        if (!co_await MeetOrCheck(condition)) co_return false;
    co_return true;
}

// Four cases: with meetCondition set, the sequence is played to its end or, if negative, reset to
// identity; without it, the state is only looked at.
Task<bool> BedController::MeetOrCheck(const Sequence::Condition& condition) {
    Sequence& sequence = *condition.sequence;
    if (condition.meetCondition && !condition.negative) {
        // Starts the sequence directly, so its own exclusions and conditions are not consulted.
        sequence.PlayForward();
        int polls = 0;
        while (!sequence.isCompleted()) {
            // Time is counted in polls, not read from a clock: after 150 waits of 0.1 s the
            // product reaches 15 and the request is refused. A sequence that is already completed
            // never gets here.
            if (polls++ * kSequencePollSeconds >= kConditionTimeoutSeconds) {
                Debug::Log("Play sequence refused: " + sequence.identifier() + " did not complete");
                co_return false;
            }
            co_await Delay{kSequencePollSeconds};
        }
        co_return true;
    }
    if (condition.meetCondition) {
        co_await sequence.ResetToIdentity();
        co_return true;
    }
    // A sequence part of the way, such as a clip at 0.5, is neither at identity nor completed, so
    // it fails both the positive and the negative form.
    co_return condition.negative ? sequence.isIdentity() : sequence.isCompleted();
}

// The rule works both ways, so swapping the arguments gives the same answer. If A is solo and
// allows only B, then A and C exclude each other even when C has no rules. A solo sequence with an
// empty allowed list excludes all others.
bool BedController::Excludes(const Sequence& requested, const Sequence& old) {
    if (requested.isSolo() && !Contains(requested.allowedSequencesInSolo(), old)) return true;
    if (Contains(requested.excludedSequences(), old)) return true;
    if (old.isSolo() && !Contains(old.allowedSequencesInSolo(), requested)) return true;
    return Contains(old.excludedSequences(), requested);
}

void BedController::PauseSequence(std::string identifier) {
    if (Sequence* sequence = GetSequence(identifier)) sequence->Pause();
}

// With duplicate identifiers the first in the list wins; an unknown one gives null, which callers
// treat as nothing to do.
Sequence* BedController::GetSequence(const std::string& identifier) const {
    for (auto& sequence : _sequences)
        if (Sequence* s = sequence.get(); s && s->identifier() == identifier) return s;
    return nullptr;
}

bool BedController::IsSequenceIdentity(std::string identifier) const {
    const Sequence* sequence = GetSequence(identifier);
    // False for an unknown identifier too, so false alone does not prove that a sequence has
    // moved.
    return sequence && sequence->isIdentity();
}

// The pointer leads into _flags and holds only until that list changes.
BedController::Flag* BedController::FindFlag(const std::string& name) {
    for (Flag& flag : _flags)
        if (flag.flagName == name) return &flag;
    return nullptr;
}

void BedController::SetFlag(std::string name) {
    // Flags are never created here: a name not in the list is ignored, and GetFlag goes on
    // answering false for it.
    if (Flag* flag = FindFlag(name)) flag->flagValue = true;
}

void BedController::UnsetFlag(std::string name) {
    if (Flag* flag = FindFlag(name)) flag->flagValue = false;
}

bool BedController::GetFlag(std::string name) const {
    for (const Flag& flag : _flags)
        if (flag.flagName == name) return flag.flagValue;
    return false;
}

void BedController::ChangeElement(std::string groupName, std::string elementName) {
    ShowElement(_groups, groupName, elementName);
}

void BedController::SendBedEvent(std::string eventName) {
    onBedEvent.Invoke(eventName);
}

void BedController::SetMatress(bool on) {
    _matressObject->SetActive(on);
}

TAVREL_REGISTER(BedController) {
    registry.Enum<BedController::PlayDirection>(
        "BedController.PlayDirection", {{"Forward", BedController::PlayDirection::Forward},
                                        {"Backward", BedController::PlayDirection::Backward},
                                        {"FastForward", BedController::PlayDirection::FastForward},
                                        {"FastBackward", BedController::PlayDirection::FastBackward}});
    registry.Enum<BedController::SpecialAction>(
        "BedController.SpecialAction",
        {{"None", BedController::SpecialAction::None},
         {"StopAllAnimation", BedController::SpecialAction::StopAllAnimation},
         {"ResetAllAnimation", BedController::SpecialAction::ResetAllAnimation}});
    registry.Record<BedController::Flag>("BedController.Flag").TAVREL_FIELD(flagName).TAVREL_FIELD(flagValue);
    using Toggle = void (BedController::*)(std::string);
    using Request = Task<void> (BedController::*)(std::string, BedController::PlayDirection);
    // PlaySequence is registered twice under one name, as the toggle and as the directed request;
    // the casts pick the overload, which the bare member name would leave ambiguous.
    registry.Component<BedController>("BedController")
        .Summary("Plays a clip-driven bed's named sequences under exclusion, solo and condition rules")
        .TAVREL_FIELD(_animation)
        .TAVREL_FIELD(_sequences)
        .TAVREL_FIELD(_groups)
        .TAVREL_FIELD(_flags)
        .TAVREL_FIELD(_holdToPlay)
        .TAVREL_FIELD(_matressObject)
        .TAVREL_FIELD(_preparingSequence)
        .Property("holdToPlay", &BedController::holdToPlay)
        .Method("Play", &BedController::Play)
        .Method("Pause", &BedController::Pause)
        .Method("PauseAll", &BedController::PauseAll)
        .Method("ResetAll", &BedController::ResetAll)
        .Method("Stop", &BedController::Stop)
        .Method("PerformSpecialAction", &BedController::PerformSpecialAction)
        .Method("SetFlag", &BedController::SetFlag)
        .Method("UnsetFlag", &BedController::UnsetFlag)
        .Method("PlaySequence", static_cast<Toggle>(&BedController::PlaySequence))
        .Method("PlaySequence", static_cast<Request>(&BedController::PlaySequence))
        .Method("PlaySequenceForward", &BedController::PlaySequenceForward)
        .Method("PlaySequenceBackward", &BedController::PlaySequenceBackward)
        .Method("PauseSequence", &BedController::PauseSequence)
        .Method("ChangeElement", &BedController::ChangeElement)
        .Method("SendBedEvent", &BedController::SendBedEvent)
        .Method("SetMatress", &BedController::SetMatress);
}

} // namespace tavrel
