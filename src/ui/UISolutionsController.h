#pragma once
// The hand menu's solutions window: opens and closes it, clears the selection of its rows and hides
// the solution video. Each part it has no reference for is skipped.
#include "platform/core/Component.h"

namespace tavrel {

class UIFeatureTable;
class UIStandalonePanel;

class UISolutionsController : public Component {
public:
    Ref<GameObject> _solutionsWindow;
    Ref<UIFeatureTable> _solutionsTable;
    Ref<UIStandalonePanel> _videoPanel;

    void Open();
    void Close();
    void DeselectAllCells();
    void HideVideoPanel();
};

} // namespace tavrel
