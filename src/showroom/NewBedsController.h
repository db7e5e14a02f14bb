#pragma once
// The movement controller of one bed model: owns its movements and sequences, turns named commands
// into slider changes over time, and poses the whole bed once per frame after all updates.
//
// A press-to-run command (ExecuteMovement) starts a routine that steps every movement of the
// sequence once per physics step until all arrive; a second press on a toggling sequence reverses
// it. Hold-to-play (ExecuteHoldToPlayMovement) moves one frame's step per call, with no routine and
// no animation. Put the controller on an object that stays active while the bed model is hidden:
// routines end when their own object is deactivated.
#include "platform/core/Component.h"
#include "showroom/BedMovement.h"
#include "showroom/BedSequence.h"
#include "showroom/ElementGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class GrabableHandle;

class NewBedsController : public Component {
public:
    std::vector<BedMovement> _bedMovements; // posing order
    std::vector<Ref<BedSequence>> _bedSequences;
    std::vector<ElementGroup> _groups;
    bool _holdToPlay = false;       // hold-to-play commands accepted
    Ref<GameObject> _matressObject; // may be empty
    std::vector<Ref<GrabableHandle>> _grabablePoints;
    RoutineHandle _singleMovementIENUmerator; // shared by every IsSingleMovement sequence
    Ref<BedSequence> _currentBedSequence;     // whose routine started last

    bool holdToPlay() const { return _holdToPlay; }

    // Starts the named sequence, or reverses a toggling one that runs; a run of another sequence
    // that drives one of the same movements is stopped first. Unknown names are ignored.
    void ExecuteMovement(const std::string& identifier);
    // One frame's step toward the raw targets; only when _holdToPlay is set.
    void ExecuteHoldToPlayMovement(const std::string& identifier);
    // Stops the routine running the named sequence, winding its animations down.
    void StopMovement(const std::string& identifier);
    // Sets the direction of the named sequence's next run.
    void ChangeMovementDirection(const std::string& identifier, bool increase);
    // Sets a movement's slider value, unclamped; an unknown name is reported as an error.
    void ChangeBedMovementValue(const std::string& identifier, float value);
    // The movement with that _name (first match), or nullptr.
    BedMovement* GetBedMovement(const std::string& identifier);
    const BedMovement* GetBedMovement(const std::string& identifier) const;
    // Logs the identifier, then returns the sequence with that Name (first match), or nullptr.
    BedSequence* GetIndex(const std::string& identifier);
    // Shows the named element of the group and hides the others (all of them for an unknown name).
    void ChangeElement(const std::string& groupName, const std::string& elementName);
    void SetMatress(bool on);
    void TurnOnHandControls(bool turnOn);
    // Poses every movement, in list order. Allocates nothing.
    void UpdateBeds();

    // Steps of a run, exposed for the parts of the showroom that build on them.
    void AssignBedMovements(BedSequence& mov);
    void ChangeDirections(BedSequence& mov) const;
    // Winds down the animations of the sequence that started last.
    void CheckForEndOFLoop();
    float GetCorrectTargetValue(const MovementTargetPosition& movTarget) const;
    Routine MovementCoroutine(BedSequence& mov);

    std::optional<std::string> SingleMovementSlotState() const;

    void LateUpdate() override { UpdateBeds(); }

private:
    RoutineHandle& SlotOf(BedSequence& mov);
    bool IsRunning(BedSequence& mov);
    void StopRunsDrivingTheSameMovements(BedSequence& mov);
    void DirectionFromPosition(BedSequence& mov);
    // Stops the routine in `slot` if it still runs, first winding down the sequence it runs.
    void StopSlot(BedSequence& mov, RoutineHandle& slot);
    static void WindDown(BedSequence& sequence);
    void Bind(BedMovementRef& ref, const std::string& name);

    Ref<BedSequence> singleMovementSequence_; // the sequence whose routine sits in the shared slot
};

} // namespace tavrel
