#pragma once
// Base of every named motion of a clip-driven bed. It carries what the bed controller needs to decide
// whether a sequence may play (identifier, solo and exclusion lists, conditions, identity), and the
// operations each kind fills in. Placed on its own it is a motion that does nothing: its reset is a
// 100 ms wait, and once played it never stands at identity again.
#include "platform/core/Component.h"
#include "platform/core/Task.h"

#include <string>
#include <vector>

namespace tavrel {

class BedController;

class Sequence : public Component {
public:
    struct Condition {
        Ref<Sequence> sequence;
        bool negative = false;      // holds when `sequence` is at identity, not when it is completed
        bool meetCondition = false; // the controller brings it about instead of only checking it
    };

    std::string _identifier;
    bool _isSolo = false;
    std::vector<Ref<Sequence>> _excludedSequences;
    std::vector<Ref<Sequence>> _allowedSequencesInSolo;
    std::vector<Condition> _conditionSequences;
    Ref<BedController> _bed;
    bool _isIdentity = false;

    const std::string& identifier() const { return _identifier; }
    bool isSolo() const { return _isSolo; }
    const std::vector<Ref<Sequence>>& excludedSequences() const { return _excludedSequences; }
    const std::vector<Ref<Sequence>>& allowedSequencesInSolo() const { return _allowedSequencesInSolo; }
    const std::vector<Condition>& conditionSequences() const { return _conditionSequences; }
    bool isIdentity() const { return _isIdentity; }
    bool isInited() const { return _bed.get() != nullptr; }

    virtual bool isCompleted() const { return true; }
    virtual void Init(BedController& bed);
    virtual void PlayForward() { _isIdentity = false; }
    virtual void PlayBackward() { _isIdentity = false; }
    virtual void Pause() {}
    // Drives the sequence back to identity by animation; the base only waits 100 ms.
    virtual Task<void> ResetToIdentity();
    virtual void InstantResetToIdentity() {}
    virtual void InstantResetToComplete() {}

protected:
    // Plays the bed's clip of that name fast backward until it reaches its first frame, then stops it.
    Task<void> ResetClipToIdentity(std::string clip);
};

// The wait between two looks at a clip or a condition.
inline constexpr double kSequencePollSeconds = 0.1;

} // namespace tavrel
