#pragma once
// Shows, of a set of panels that each belong to one bed model, only the current bed's: the hand
// menu's controls and key features follow the bed chosen in the showroom.
#include "platform/core/Component.h"
#include "showroom/Beds.h"

#include <vector>

namespace tavrel {

class UIBedPanels : public Component {
public:
    struct BedPanel {
        Beds _bed = Beds::CORVIA_X;
        Ref<GameObject> _panel;
    };

    std::vector<BedPanel> _panels;

    // Shows the panels of `bed` and hides the others.
    void ShowBed(Beds bed);

    void OnEnable() override;
    void Update() override;

private:
    int shown_ = -1;
};

} // namespace tavrel
