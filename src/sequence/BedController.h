#pragma once
// The clip-driven bed: owns the bed's clip player and its named sequences, and plays a sequence on
// request after resetting every sequence that may not run beside it and meeting or checking its
// conditions. One request is prepared at a time; requests made meanwhile are dropped.
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Task.h"
#include "sequence/Sequence.h"
#include "showroom/ElementGroup.h"

#include <string>
#include <vector>

namespace tavrel {

class BedController : public Component {
public:
    struct Flag {
        std::string flagName;
        bool flagValue = false;
    };
    enum class PlayDirection : int { Forward = 0, Backward = 1, FastForward = 2, FastBackward = 3 };
    enum class SpecialAction : int { None = 0, StopAllAnimation = 1, ResetAllAnimation = 2 };

    Ref<ClipPlayer> _animation;
    std::vector<Ref<Sequence>> _sequences;
    std::vector<ElementGroup> _groups;
    std::vector<Flag> _flags;
    bool _holdToPlay = false;
    Ref<GameObject> _matressObject;
    Callback<std::string> onBedEvent;
    bool _preparingSequence = false;

    ClipPlayer* animation() const { return _animation.get(); }
    bool holdToPlay() const { return _holdToPlay; }

    // Clips.
    void Play(std::string animation, PlayDirection direction);
    void Pause(std::string animation);
    void PauseAll();
    bool IsPlaying(std::string animation) const;
    void Stop(std::string animation);
    void PerformSpecialAction(SpecialAction specialAction);

    // Sequences.
    void ResetAll();                           // starts ResetAllSequences and returns at once
    Task<void> ResetAllSequences();            // each sequence's reset, one after another
    void PlaySequence(std::string identifier); // toggle
    void PlaySequenceForward(std::string identifier);
    void PlaySequenceBackward(std::string identifier);
    Task<void> PlaySequence(std::string identifier, PlayDirection direction);
    void PauseSequence(std::string identifier);
    Sequence* GetSequence(const std::string& identifier) const;
    bool IsSequenceIdentity(std::string identifier) const;
    // Whether `candidate` may not stand away from identity while `requested` plays.
    static bool Excludes(const Sequence& requested, const Sequence& candidate);

    // Flags, parts and events.
    void SetFlag(std::string name);
    void UnsetFlag(std::string name);
    bool GetFlag(std::string name) const;
    void ChangeElement(std::string groupName, std::string elementName);
    void SendBedEvent(std::string eventName);
    void SetMatress(bool on);

    void Start() override;

    // A positive condition whose sequence has not completed after this long refuses the request.
    static constexpr double kConditionTimeoutSeconds = 15.0;

private:
    Task<bool> PrepareRequest(Sequence& requested);
    Task<bool> MeetOrCheck(const Sequence::Condition& condition);
    Flag* FindFlag(const std::string& name);
    ClipState* State(const std::string& animation) const;
};

} // namespace tavrel
