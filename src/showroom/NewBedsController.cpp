/*
 * Moves a bed by writing slider values and leaves the posing to one pass in LateUpdate.
 * ExecuteMovement finds a sequence by name, stops runs that compete for its movements, sets its
 * targets and starts MovementCoroutine, which binds names to movements, steps them until all
 * arrive and then plays the end animations. Sequences marked IsSingleMovement share one routine
 * slot, and the others keep a handle each. ExecuteHoldToPlayMovement goes through the same
 * finding, binding and targeting but steps the sliders directly.
 */
#include "showroom/NewBedsController.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GrabableHandle.h"

#include <algorithm>
#include <utility>

namespace tavrel {

// The result points into _bedMovements, so use it at once: adding or removing movements can leave
// it dangling.
const BedMovement* NewBedsController::GetBedMovement(const std::string& identifier) const {
    for (const BedMovement& movement : _bedMovements)
        if (movement._name == identifier) return &movement;
    return nullptr;
}

// std::as_const selects the const overload; without it this function would call itself without
// end.
BedMovement* NewBedsController::GetBedMovement(const std::string& identifier) {
    // The movement belongs to this controller, which is not const here.
    return const_cast<BedMovement*>(std::as_const(*this).GetBedMovement(identifier));
}

BedSequence* NewBedsController::GetIndex(const std::string& identifier) {
    Debug::Log(identifier);
    for (const Ref<BedSequence>& sequence : _bedSequences)
        if (BedSequence* found = sequence.get(); found && found->Name == identifier) return found;
    return nullptr;
}

// Stores the controller and the movement's index. An unmatched name clears the reference, so a
// binding from an earlier run cannot linger, and the routine passes over that entry.
void NewBedsController::Bind(BedMovementRef& ref, const std::string& name) {
    for (std::size_t i = 0; i < _bedMovements.size(); ++i)
        if (_bedMovements[i]._name == name) {
            ref.Bind(*this, i);
            return;
        }
    ref.reset();
}

void NewBedsController::AssignBedMovements(BedSequence& mov) {
    for (MovementTargetPosition& entry : mov.MovementTargetPositions)
        Bind(entry.BedMovement, entry.BedMovementName);
    for (const Ref<BedAnimation>& animation : mov.StartAnimation)
        if (BedAnimation* a = animation.get()) Bind(a->_bedMovement, a->GetBedMovementName());
    for (const Ref<BedAnimation>& animation : mov.EndAnimation)
        if (BedAnimation* a = animation.get()) Bind(a->_bedMovement, a->GetBedMovementName());
    if (BedAnimation* loop = mov.LoopAnimation.get()) {
        Debug::Log("tuna sa toto deje?");
        Bind(loop->_bedMovement, loop->GetBedMovementName());
    }
}

// Entry 0 leads and the rest follow or oppose it. With MaxValue 1 and Increase true the lead goes
// to 1, and the others go to 1 when HasSameDirections is set, else to 0; with Increase false these
// values swap. A sequence that cannot change direction keeps the targets it has.
void NewBedsController::ChangeDirections(BedSequence& mov) const {
    if (!mov.CanChangeDirection || mov.MovementTargetPositions.empty()) return;
    auto& entries = mov.MovementTargetPositions;
    const float lead = mov.Increase ? mov.MaxValue : 0.0f;
    const float others = mov.HasSameDirections == mov.Increase ? mov.MaxValue : 0.0f;
    entries[0].BedMovementTargetValue = lead;
    for (std::size_t i = 1; i < entries.size(); ++i)
        entries[i].BedMovementTargetValue = others;
}

// Falling movements go straight to their target; checkpoints and CanIncrease matter only on the
// way up. With checkpoints 0.3 and 0.6 and target 1, a value of 0.3 yields 0.6, because the
// comparison is strict, and 0.7 yields 1 if the entry may rise, else 0.7.
float NewBedsController::GetCorrectTargetValue(const MovementTargetPosition& movTarget) const {
    const float t = movTarget.BedMovementTargetValue;
    const BedMovement* movement = movTarget.BedMovement.get();
    if (!movement) return t;
    const float v = movement->_sliderValue;
    if (v >= t) return t;
    if (movTarget.StopOnCheckpoints)
        for (float checkpoint : movTarget.Checkpoints)
            if (checkpoint > v) return checkpoint;
    return movTarget.CanIncrease ? t : v;
}

// Gives a stopped run the ending it would otherwise miss, since a stopped routine never reaches
// the code after its loop.
void NewBedsController::WindDown(BedSequence& sequence) {
    if (BedAnimation* loop = sequence.LoopAnimation.get()) loop->_looping = false;
    for (const Ref<BedAnimation>& animation : sequence.EndAnimation)
        if (BedAnimation* a = animation.get()) a->PlayAnimation(AnimationType::BACKWARD);
}

void NewBedsController::CheckForEndOFLoop() {
    if (BedSequence* current = _currentBedSequence.get()) WindDown(*current);
}

// Single-movement sequences all resolve to one slot, so starting one stops another even when they
// drive different movements.
RoutineHandle& NewBedsController::SlotOf(BedSequence& mov) {
    return mov.IsSingleMovement ? _singleMovementIENUmerator : mov.MovementIEnumerator;
}

void NewBedsController::StopSlot(BedSequence& mov, RoutineHandle& slot) {
    // A finished routine has already played its end; winding it down again would replay it. The
    // sequence wound down is the one whose run is stopped, which need not be the one started last.
    if (!slot.IsRunning()) return;
    BedSequence* running = mov.IsSingleMovement ? singleMovementSequence_.get() : &mov;
    if (running) WindDown(*running);
    slot.Stop();
}

// A busy shared slot says only that some single-movement sequence runs, so the sequence recorded
// beside it has to match too.
bool NewBedsController::IsRunning(BedSequence& mov) {
    if (mov.IsSingleMovement)
        return singleMovementSequence_.get() == &mov && _singleMovementIENUmerator.IsRunning();
    return mov.MovementIEnumerator.IsRunning();
}

void NewBedsController::StopRunsDrivingTheSameMovements(BedSequence& mov) {
    // Two runs that step one movement toward different targets would undo each other every step
    // and never arrive; as on a bed's remote, the latest command takes the movement over.
    const auto drives = [](const BedSequence& sequence, const std::string& name) {
        for (const MovementTargetPosition& entry : sequence.MovementTargetPositions)
            if (entry.BedMovementName == name) return true;
        return false;
    };
    // The sequence itself is passed over, because ExecuteMovement restarts it through its own
    // slot. Movements are compared by name, as mov's references are bound only later.
    for (const Ref<BedSequence>& other : _bedSequences) {
        BedSequence* running = other.get();
        if (!running || running == &mov || !IsRunning(*running)) continue;
        for (const MovementTargetPosition& entry : mov.MovementTargetPositions)
            if (drives(*running, entry.BedMovementName)) {
                StopSlot(*running, SlotOf(*running));
                break;
            }
    }
}

void NewBedsController::DirectionFromPosition(BedSequence& mov) {
    // A toggle at rest goes the way its leading movement can go: another command may have moved it
    // since this one last ran, and a press that moves nothing would look like a dead button. A stop
    // at a checkpoint on the way up is a rest, not the top.
    if (!mov.CanChangeDirection || mov.MovementTargetPositions.empty() || IsRunning(mov)) return;
    const MovementTargetPosition& lead = mov.MovementTargetPositions[0];
    const BedMovement* movement = GetBedMovement(lead.BedMovementName);
    if (!movement) return;
    const float v = movement->_sliderValue;
    const bool atCheckpoint =
        lead.StopOnCheckpoints &&
        std::find(lead.Checkpoints.begin(), lead.Checkpoints.end(), v) != lead.Checkpoints.end();
    // With MaxValue 1, a value of 0 sends the toggle up, 1 sends it down, and a rest at checkpoint
    // 0.5 sends it up again. Elsewhere Increase keeps its present setting. The checkpoint test is
    // exact, so a value merely close to one counts as elsewhere.
    if (v <= 0.0f || (atCheckpoint && v < mov.MaxValue))
        mov.Increase = true;
    else if (v >= mov.MaxValue)
        mov.Increase = false;
}

void NewBedsController::ExecuteMovement(const std::string& identifier) {
    BedSequence* mov = GetIndex(identifier);
    if (!mov) return;
    StopRunsDrivingTheSameMovements(*mov);
    // Single-movement sequences skip this and keep the direction they were given. The others flip
    // Increase once started, so a toggle pressed again in mid-run heads back.
    if (!mov->IsSingleMovement) DirectionFromPosition(*mov);
    ChangeDirections(*mov);
    RoutineHandle& slot = SlotOf(*mov);
    // The old run must be stopped before singleMovementSequence_ is set below, as StopSlot reads
    // it to learn whose animations to wind down.
    StopSlot(*mov, slot);
    slot = StartRoutine(MovementCoroutine(*mov), "MovementCoroutine");
    if (mov->IsSingleMovement)
        singleMovementSequence_ = Ref<BedSequence>(mov);
    else
        mov->Increase = !mov->Increase;
}

Routine NewBedsController::MovementCoroutine(BedSequence& sequence) {
    // The coroutine outlives the call that started it, so it holds a Ref and fetches the sequence
    // through it after each wait; the plain reference parameter is used only before the first one.
    const Ref<BedSequence> alive(sequence);
    AssignBedMovements(sequence);
    _currentBedSequence = alive;
    if (!sequence.StartAnimation.empty()) {
        Debug::Log("forward");
        for (const Ref<BedAnimation>& animation : sequence.StartAnimation)
            if (BedAnimation* a = animation.get()) a->PlayAnimation(AnimationType::FORWARD);
    }
    if (BedAnimation* loop = sequence.LoopAnimation.get()) {
        loop->PlayAnimation(AnimationType::FORWARD_AND_BACKWARD);
        loop->_looping = true;
    }
    for (bool canMove = true; canMove;) {
        BedSequence& mov = *alive.get();
        bool arrived = true;
        for (const MovementTargetPosition& entry : mov.MovementTargetPositions) {
            BedMovement* movement = entry.BedMovement.get();
            if (!movement) continue; // an entry without its movement has nothing to wait for
            // The target is worked out anew on each step from the slider's present value, so a
            // value set from outside during a run is taken into account.
            if (!movement->MoveSliderValueToTarget(mov.SpeedMultiplier, GetCorrectTargetValue(entry)))
                arrived = false;
        }
        canMove = !arrived;
        if (BedAnimation* loop = mov.LoopAnimation.get()) loop->_looping = canMove;
        co_await NextFixedStep{};
        if (!alive) co_return; // the sequence was destroyed while it ran
    }
    BedSequence& mov = *alive.get();
    if (!mov.EndAnimation.empty()) {
        Debug::Log("backward");
        for (const Ref<BedAnimation>& animation : mov.EndAnimation)
            if (BedAnimation* a = animation.get()) a->PlayAnimation(AnimationType::BACKWARD);
    }
    mov.MovementIEnumerator.reset();
}

void NewBedsController::ExecuteHoldToPlayMovement(const std::string& identifier) {
    if (!_holdToPlay) return;
    BedSequence* mov = GetIndex(identifier);
    if (!mov) return;
    StopRunsDrivingTheSameMovements(*mov);
    // No routine runs here to bind the references, so it has to be done before the entries are
    // used.
    AssignBedMovements(*mov);
    ChangeDirections(*mov);
    // Checkpoints are for press-to-run stops; an entry that may never raise its movement keeps to
    // that while held too, or holding one tilt down would raise the opposite one.
    for (const MovementTargetPosition& entry : mov->MovementTargetPositions)
        if (BedMovement* movement = entry.BedMovement.get()) {
            const float t = entry.BedMovementTargetValue;
            const float v = movement->_sliderValue;
            // The condition groups as (CanIncrease || v >= t) ? t : v, so with target 1, value 0.4
            // and CanIncrease false the target passed is 0.4 and the slider stays.
            movement->MoveSliderValueToTarget(mov->SpeedMultiplier, entry.CanIncrease || v >= t ? t : v);
        }
}

void NewBedsController::StopMovement(const std::string& identifier) {
    BedSequence* mov = GetIndex(identifier);
    if (!mov) return;
    StopSlot(*mov, SlotOf(*mov));
}

void NewBedsController::ChangeMovementDirection(const std::string& identifier, bool increase) {
    BedSequence* mov = GetIndex(identifier);
    if (!mov) return;
    Debug::Log(mov->Name);
    // A run already under way keeps its targets, since they are set before it starts; hold-to-play
    // picks up the new direction on its next call.
    mov->Increase = increase;
}

void NewBedsController::ChangeBedMovementValue(const std::string& identifier, float value) {
    if (BedMovement* movement = GetBedMovement(identifier)) {
        // Only the number changes here; the bones follow in the next UpdateBeds.
        movement->_sliderValue = value;
        return;
    }
    Debug::LogError("ChangeBedMovementValue: bed '" + gameObject().path() + "' has no movement named '" +
                    identifier + "'");
}

void NewBedsController::ChangeElement(const std::string& groupName, const std::string& elementName) {
    ShowElement(_groups, groupName, elementName);
}

void NewBedsController::SetMatress(bool on) {
    if (GameObject* mattress = _matressObject.get()) mattress->SetActive(on);
}

// Deactivating a handle that is being held also ends the grab, because HandsController checks for
// it in its next Update.
void NewBedsController::TurnOnHandControls(bool turnOn) {
    for (const Ref<GrabableHandle>& handle : _grabablePoints)
        if (GrabableHandle* h = handle.get()) h->gameObject().SetActive(turnOn);
}

void NewBedsController::UpdateBeds() {
    for (const BedMovement& movement : _bedMovements)
        movement.UpdateParentBones();
}

std::optional<std::string> NewBedsController::SingleMovementSlotState() const {
    return DescribeRoutineSlot(_singleMovementIENUmerator);
}

// Method names are given as strings, so renaming a C++ method does not rename its registered
// command.
TAVREL_REGISTER(NewBedsController) {
    registry.Component<NewBedsController>("NewBedsController")
        .Summary("Owns a bed's movements and sequences, runs commands and poses the bed every frame")
        .TAVREL_FIELD(_bedMovements)
        .TAVREL_FIELD(_bedSequences)
        .TAVREL_FIELD(_groups)
        .TAVREL_FIELD(_holdToPlay)
        .TAVREL_FIELD(_matressObject)
        .TAVREL_FIELD(_grabablePoints)
        .Property("_singleMovementIENUmerator", &NewBedsController::SingleMovementSlotState)
        .TAVREL_FIELD(_currentBedSequence)
        .Property("holdToPlay", &NewBedsController::holdToPlay)
        .Method("ExecuteMovement", &NewBedsController::ExecuteMovement)
        .Method("ExecuteHoldToPlayMovement", &NewBedsController::ExecuteHoldToPlayMovement)
        .Method("StopMovement", &NewBedsController::StopMovement)
        .Method("ChangeMovementDirection", &NewBedsController::ChangeMovementDirection)
        .Method("ChangeBedMovementValue", &NewBedsController::ChangeBedMovementValue)
        .Method("ChangeElement", &NewBedsController::ChangeElement)
        .Method("SetMatress", &NewBedsController::SetMatress)
        .Method("TurnOnHandControls", &NewBedsController::TurnOnHandControls)
        .Method("UpdateBeds", &NewBedsController::UpdateBeds)
        .Method("CheckForEndOFLoop", &NewBedsController::CheckForEndOFLoop);
}

} // namespace tavrel
