#pragma once
// A sequence that plays one clip of its bed's clip player: completed once the clip has reached its
// end, at identity again once a backward play or a reset has brought it to its first frame.
#include "sequence/Sequence.h"

#include <string>

namespace tavrel {

class ClipState;

class ClipSequence : public Sequence {
public:
    std::string _clipName;

    bool isCompleted() const override;
    void PlayForward() override;
    void PlayBackward() override;
    void Pause() override;
    Task<void> ResetToIdentity() override;
    void InstantResetToIdentity() override;
    void InstantResetToComplete() override;

    void Update() override;

protected:
    ClipState* clip() const;
};

} // namespace tavrel
