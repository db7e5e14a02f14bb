/*
 * Describes a sequence's routine slot as text and checks its entries against the beds that use it.
 * The sequence itself is settings plus a slot; no movement is driven here. A movement name has
 * meaning only within one bed, so the check goes from each bed back to the sequence, and a
 * sequence listed by two beds is checked against both.
 */
#include "showroom/BedSequence.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "showroom/NewBedsController.h"

#include <algorithm>

namespace tavrel {

std::optional<std::string> DescribeRoutineSlot(const RoutineHandle& slot) {
    // An empty slot gives no value, which keeps it distinct from a slot whose routine has ended.
    if (!slot) return std::nullopt;
    return slot.IsRunning() ? "running" : "finished";
}

std::optional<std::string> BedSequence::MovementIEnumeratorState() const {
    return DescribeRoutineSlot(MovementIEnumerator);
}

namespace {

// Every entry must name a movement of each bed that lists this sequence: an entry without its
// movement would silently never move.
void CheckMovementNames(const BedSequence& sequence, ReadContext& context) {
    for (NewBedsController* bed : sequence.gameObject().scene().FindObjectsOfType<NewBedsController>(true)) {
        const auto& listed = bed->_bedSequences;
        // Compared by address, so another sequence with the same Name does not count. A sequence
        // that no bed lists raises no error.
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const Ref<BedSequence>& s) { return s.get() == &sequence; }))
            continue;
        ReadContext::Scope entries(context, "MovementTargetPositions");
        for (std::size_t i = 0; i < sequence.MovementTargetPositions.size(); ++i) {
            const std::string& name = sequence.MovementTargetPositions[i].BedMovementName;
            if (bed->GetBedMovement(name)) continue;
            ReadContext::Scope entry(context, i);
            ReadContext::Scope field(context, "BedMovementName");
            // The nested scopes place the error on the entry's own field, index 2 for the third
            // entry. The loop goes on, so one pass reports each unknown name.
            context.Error("sequence '" + sequence.Name + "' names movement '" + name + "', which bed '" +
                          bed->gameObject().path() + "' does not have");
        }
    }
}

} // namespace

TAVREL_REGISTER(BedSequence) {
    registry.Component<BedSequence>("BedSequence")
        .Summary("A named command of a bed: movements driven together toward their targets")
        .TAVREL_FIELD(Name)
        .TAVREL_FIELD(SpeedMultiplier)
        .TAVREL_FIELD(MovementTargetPositions)
        .Property("MovementIEnumerator", &BedSequence::MovementIEnumeratorState)
        .TAVREL_FIELD(IsSingleMovement)
        .TAVREL_FIELD(CanChangeDirection)
        .TAVREL_FIELD(HasSameDirections)
        .TAVREL_FIELD(Increase)
        .TAVREL_FIELD(MaxValue)
        .TAVREL_FIELD(StartAnimation)
        .TAVREL_FIELD(EndAnimation)
        .TAVREL_FIELD(LoopAnimation)
        .Validate(CheckMovementNames);
}

} // namespace tavrel
