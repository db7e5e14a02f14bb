#pragma once
// The hand menu's row of seven buttons. Modifications, Controls, Solutions and Select bed each
// open one content area, at most one at a time, as radio toggles that keep the open area and the
// highlighted button together; the rotate buttons turn the beds while held; the environment
// button swaps the rooms and shows on its icon the room the next press brings.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

#include <vector>

namespace tavrel {

class NewBedsController;
class UIButton;
class UIDashboardButton;
class UIFeatureTable;
class UISolutionsController;

class UIDashboardController : public Component {
public:
    Ref<UIDashboardButton> _modificationsButton;
    Ref<UIDashboardButton> _controlsButton;
    Ref<UIDashboardButton> _solutionsButton;
    Ref<UIDashboardButton> _bedRotateLeftButton;
    Ref<UIDashboardButton> _bedRotateRightButton;
    Ref<UIDashboardButton> _toggleEnvironmentButton;
    Ref<UIDashboardButton> _selectBedButton;
    SpriteRef _cylinderSprite;
    SpriteRef _roomSprite;
    Ref<UIFeatureTable> _solutionsTable;
    Ref<GameObject> _controlsPanel;
    Ref<UIFeatureTable> _modificationsTable;
    Ref<UIFeatureTable> _selectBedTable;
    Ref<UISolutionsController> _solutionsController;
    float _rotationSpeed = 25.0f;
    Ref<GameObject> _roomCylynder;
    Ref<GameObject> _roomMed;
    float _rotationDirection = 0; // +1 rotate-left held, -1 rotate-right held

    NewBedsController* _serintoController() const;

    void DeselectAllTables();
    void DeselectAllButtons();
    void ToggleTable(GameObject* table);
    void ToggleButton(UIDashboardButton& button);
    void OnModificationsSelected();
    void OnControlsSelected();
    void OnSolutionsSelected();
    void OnSelectBedSelected();
    void OnRotateLeftStart() { _rotationDirection = 1; }
    void OnRotateRightStart() { _rotationDirection = -1; }
    void OnRotateStop() { _rotationDirection = 0; }
    void OnToggleEnvironment();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Subscription {
        Ref<UIDashboardButton> button;
        bool touchOut;
        int id;
    };
    void Listen(const Ref<UIDashboardButton>& button, bool touchOut, void (UIDashboardController::*handler)());
    GameObject* TableObject(const Ref<UIFeatureTable>& table) const;

    std::vector<Subscription> subscriptions_;
};

} // namespace tavrel
