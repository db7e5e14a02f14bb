#pragma once
// A one-shot watch on objects' activity: on the first frame at which every object in checkObjects
// is active (checkStatus True) or inactive (False), fires afterSucces and switches itself off.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

#include <cstdint>
#include <vector>

namespace tavrel {

class CheckSystem : public Component {
public:
    enum class CheckControl : std::int32_t { activeInHiearchy = 0 };
    enum class boolean : std::int32_t { True = 0, False = 1 };

    CheckControl type = CheckControl::activeInHiearchy;
    boolean checkStatus = boolean::True;
    // Watched objects; one that has been destroyed counts as inactive.
    std::vector<Ref<GameObject>> checkObjects;
    EventList afterSucces;
    // Whether every object passed in the latest frame. Default true.
    bool check = true;

    void Update() override;
};

} // namespace tavrel
