#pragma once
// Screen switcher of the compact tablet layout for three models, which has two grab handles at the
// ends of its local z axis and a background that grows with the screen. Each open operation is a
// toggle: a second press on the screen that shows leaves every screen hidden.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "showroom/TabletScreens.h"

#include <vector>

namespace tavrel {

class TabletScreensController : public TabletScreens {
public:
    std::vector<Ref<Transform>> _handles; // 0: positive z end, 1: negative z end
    bool _lastHandWasLeft = true;
    float _defaultHandleOffset = 0.11f;
    float _corviaXHandleOffset = 0.11f;
    float _serintoHandleOffset = 0.11f;
    float _tramoHandleOffset = 0.11f;
    float _chooseBedHandleOffset = 0.11f;
    float _solutionHandleOffset = 0.394f;
    Ref<GameObject> _corviaXTablet;
    Ref<GameObject> _serinto4Tablet;
    Ref<GameObject> _tramo200Tablet;
    Ref<GameObject> _handControlsButton;
    Ref<Transform> _tabletPanelBG;
    Ref<Transform> _tabletPanelOffset;
    Ref<GameObject> _chooseBedTablet;
    Ref<GameObject> _solutionsTablet;
    Ref<GameObject> _modificationsTablet;
    std::vector<Ref<GameObject>> _solutionsBedScreens; // 0: CORVIA_X, 1: TRAMO200

    static inline const Vector3 kRestOffset{0.0023f, 0.08130002f, 0.0008f};
    static inline const Vector3 kControlsOffset{0.0023f, 0.0479f, 0.0008f};
    static inline const Vector3 kControlsScale{1.0f, 1.15f, 1.0f};

    void OpenControls() override;
    void OpenChooseBed();
    void OpenSolution();
    void OpenModifications();
    void HidePanels() override;
    void OpenScreenOnCertainSize(Ref<GameObject> obj, float offset);
    void TabletGrabByLeftHand(bool grabLeft);

    void Start() override;

private:
    // Shows `screen` with its handle offset unless it was showing; returns whether it opened.
    bool ToggleScreen(GameObject& screen, float offset);
};

} // namespace tavrel
