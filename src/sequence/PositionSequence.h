#pragma once
// A bed position driven by one clip that tells the rest of the bed when it is reached: it raises its
// flag and sends its bed event once the clip completes, and lowers the flag once back at identity.
#include "sequence/ClipSequence.h"

#include <string>

namespace tavrel {

class PositionSequence : public ClipSequence {
public:
    std::string _flagName;
    std::string _reachedEvent; // "" for none

    void Update() override;

private:
    bool reached_ = false;
};

} // namespace tavrel
