/*
 * Supplies what sequences share: the tie to their bed, and a coroutine that winds a clip back to
 * its first frame. That coroutine drives the clip through the bed and polls its time, allowing for
 * the clip being paused or removed between two looks.
 */
#include "sequence/Sequence.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "sequence/BedController.h"

#include <cmath>
#include <limits>

namespace tavrel {

void Sequence::Init(BedController& bed) {
    _bed = Ref<BedController>(&bed);
    // Taken as given: no clip is looked at, so the bed is expected to start in its rest pose.
    _isIdentity = true;
}

Task<void> Sequence::ResetToIdentity() {
    co_await Delay{kSequencePollSeconds};
}

Task<void> Sequence::ResetClipToIdentity(std::string clip) {
    BedController* bed = _bed.get();
    if (!bed) co_return;
    ClipPlayer& player = *bed->animation();
    if (!player.GetState(clip)) {
        Debug::LogError(Describe() + ": the bed has no clip \"" + clip + "\" to reset");
        co_return;
    }
    // The smallest positive float: a time at or below it has reached the first frame.
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    // Looks the clip up on each call instead of keeping a pointer, which could outlive the clip
    // across a wait.
    auto time = [&] { return player.GetState(clip)->normalizedTime(); };
    std::string line; // one buffer for every line, so a poll allocates nothing
    // The longest prefix, "still needs reset ", has 18 characters, so 32 leaves room.
    line.reserve(32 + clip.size());
    auto log = [&](std::string_view prefix) {
        line.assign(prefix);
        line += clip;
        Debug::Log(line);
    };
    // A time below 0 also goes in: at -0.3 Play clamps it to 0, and the loop ends without a wait.
    if (!(std::fabs(time()) < 8 * kTiny)) {
        log("needs reset ");
        bed->Play(clip, BedController::PlayDirection::FastBackward);
        // Fast backward runs at five times normal speed, so a 5 s clip at its end needs about 1 s,
        // some ten polls.
        while (time() > kTiny) {
            log("still needs reset ");
            co_await Delay{kSequencePollSeconds};
            if (!player.GetState(clip)) co_return; // the clip went while we waited
            // Something paused every clip meanwhile: keep driving this one back, or it never arrives.
            if (player.GetState(clip)->speed() >= 0)
                bed->Play(clip, BedController::PlayDirection::FastBackward);
        }
    }
    log("reseted ");
    // Also runs when the clip already stood at its start, so one still playing there does not move
    // off again.
    bed->Stop(clip);
}

TAVREL_REGISTER(Sequence) {
    registry.Record<Sequence::Condition>("Sequence.Condition")
        .TAVREL_FIELD(sequence)
        .TAVREL_FIELD(negative)
        .TAVREL_FIELD(meetCondition);
    // Pointers to virtual members call the override of the actual object, so ClipSequence names
    // this type as its base and registers only its own field.
    registry.Component<Sequence>("Sequence")
        .Summary("A named motion of a clip-driven bed: identifier, solo and exclusion rules, conditions")
        .TAVREL_FIELD(_identifier)
        .TAVREL_FIELD(_isSolo)
        .TAVREL_FIELD(_excludedSequences)
        .TAVREL_FIELD(_allowedSequencesInSolo)
        .TAVREL_FIELD(_conditionSequences)
        .TAVREL_FIELD(_bed)
        .TAVREL_FIELD(_isIdentity)
        .Property("isInited", &Sequence::isInited)
        .Property("isCompleted", &Sequence::isCompleted)
        .Method("PlayForward", &Sequence::PlayForward)
        .Method("PlayBackward", &Sequence::PlayBackward)
        .Method("Pause", &Sequence::Pause)
        .Method("ResetToIdentity", &Sequence::ResetToIdentity)
        .Method("InstantResetToIdentity", &Sequence::InstantResetToIdentity)
        .Method("InstantResetToComplete", &Sequence::InstantResetToComplete);
}

} // namespace tavrel
