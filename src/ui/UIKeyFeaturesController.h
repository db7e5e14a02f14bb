#pragma once
// A bed's key features and the panel that shows one at a time; pressing the shown feature again
// closes the panel.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

#include <string>
#include <vector>

namespace tavrel {

class UIFeaturesPanel;

class UIKeyFeaturesController : public Component {
public:
    struct Feature {
        std::string header;
        std::string text;
        SpriteRef sprite;
    };

    Ref<UIFeaturesPanel> _featurePanel;
    std::vector<Feature> _features;
    int _selectedIdx = -1;
    EventList onFeaturesPanelShown;

    void ShowKeyFeature(int idx);
    void HideFeaturePanel();
};

} // namespace tavrel
