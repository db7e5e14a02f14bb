/*
 * Turns dashboard button touches into open content areas, bed rotation and a room switch. Start
 * connects the buttons to handlers through Listen, which records each connection so that OnDestroy
 * can undo it. The four area handlers pair ToggleTable with ToggleButton: whether an area is open
 * is read from its game object, whether a button is selected from its own flag, and the pairing
 * keeps the two in step. Rotation goes by _rotationDirection, which Update reads each frame.
 */
#include "ui/UIDashboardController.h"

#include "platform/canvas/Image.h"
#include "platform/reflect/Reflect.h"
#include "ui/ShowroomAccess.h"
#include "ui/UIDashboardButton.h"
#include "ui/UIFeatureTable.h"
#include "ui/UISolutionsController.h"

namespace tavrel {

NewBedsController* UIDashboardController::_serintoController() const {
    return CurrentShowroomBed();
}

// Connects one handler to a button's touch-in or touch-out event. An empty button reference is
// skipped, so Start gets through with buttons left unset.
void UIDashboardController::Listen(const Ref<UIDashboardButton>& button, bool touchOut,
                                   void (UIDashboardController::*handler)()) {
    UIDashboardButton* live = button.get();
    if (!live) return;
    auto& callback = touchOut ? live->onTouchOut : live->onTouchIn;
    // The callback holds a bare this, so it must be removed before the dashboard is gone.
    const int id = callback.Subscribe([this, handler](UIButton&) { (this->*handler)(); });
    subscriptions_.push_back({button, touchOut, id});
}

void UIDashboardController::Start() {
    Listen(_modificationsButton, false, &UIDashboardController::OnModificationsSelected);
    Listen(_controlsButton, false, &UIDashboardController::OnControlsSelected);
    Listen(_solutionsButton, false, &UIDashboardController::OnSolutionsSelected);
    Listen(_toggleEnvironmentButton, false, &UIDashboardController::OnToggleEnvironment);
    Listen(_selectBedButton, false, &UIDashboardController::OnSelectBedSelected);
    Listen(_bedRotateLeftButton, false, &UIDashboardController::OnRotateLeftStart);
    Listen(_bedRotateRightButton, false, &UIDashboardController::OnRotateRightStart);
    // The rotate buttons also listen to touch-out, so lifting the finger calls OnRotateStop.
    Listen(_bedRotateLeftButton, true, &UIDashboardController::OnRotateStop);
    Listen(_bedRotateRightButton, true, &UIDashboardController::OnRotateStop);
    // Areas start closed whatever the scene left open; the buttons' selection is not touched.
    DeselectAllTables();
}

void UIDashboardController::OnDestroy() {
    // The touchOut flag leads back to the event that issued the id. Buttons already gone are
    // skipped.
    for (Subscription& entry : subscriptions_)
        if (UIDashboardButton* live = entry.button.get())
            (entry.touchOut ? live->onTouchOut : live->onTouchIn).Unsubscribe(entry.id);
    subscriptions_.clear();
}

void UIDashboardController::Update() {
    // The turning itself is the showroom controller's; the dashboard only says which way.
    if (_rotationDirection == 0) return;
    // A negative direction passes true and a positive one false; the size of the value plays no
    // part.
    if (GameController* game = GameController::Instance()) game->RotateBeds(_rotationDirection < 0);
}

GameObject* UIDashboardController::TableObject(const Ref<UIFeatureTable>& table) const {
    UIFeatureTable* live = table.get();
    return live ? &live->gameObject() : nullptr;
}

void UIDashboardController::DeselectAllTables() {
    for (GameObject* area : {TableObject(_solutionsTable), _controlsPanel.get(),
                             TableObject(_modificationsTable), TableObject(_selectBedTable)})
        if (area) area->SetActive(false);
}

void UIDashboardController::DeselectAllButtons() {
    for (const Ref<UIDashboardButton>* button :
         {&_modificationsButton, &_controlsButton, &_solutionsButton, &_bedRotateLeftButton,
          &_bedRotateRightButton, &_toggleEnvironmentButton, &_selectBedButton})
        if (UIDashboardButton* live = button->get()) live->set_isSelected(false);
}

void UIDashboardController::ToggleTable(GameObject* table) {
    // Read before everything is closed, or a second press on a button would open its area again
    // instead of closing it.
    const bool wasOpen = table && table->activeInHierarchy();
    UISolutionsController* solutions = _solutionsController.get();
    if (solutions) solutions->DeselectAllCells();
    DeselectAllTables();
    if (table && !wasOpen) table->SetActive(true);
    GameObject* solutionsTable = TableObject(_solutionsTable);
    // Hides the video unless the solutions area is open now. Going from controls to solutions
    // leaves it alone; a second press on solutions, or a move to another area, hides it.
    if (solutions && !(solutionsTable && solutionsTable->activeInHierarchy())) solutions->HideVideoPanel();
}

void UIDashboardController::ToggleButton(UIDashboardButton& button) {
    // DeselectAllButtons clears this button as well, so its state has to be read first.
    const bool wasSelected = button.isSelected();
    DeselectAllButtons();
    button.set_isSelected(!wasSelected);
}

void UIDashboardController::OnModificationsSelected() {
    ToggleTable(TableObject(_modificationsTable));
    // Needs the button to be set, also when the handler is called by its registered name.
    ToggleButton(*_modificationsButton);
}

void UIDashboardController::OnControlsSelected() {
    ToggleTable(_controlsPanel.get());
    ToggleButton(*_controlsButton);
}

void UIDashboardController::OnSolutionsSelected() {
    ToggleTable(TableObject(_solutionsTable));
    ToggleButton(*_solutionsButton);
}

void UIDashboardController::OnSelectBedSelected() {
    ToggleTable(TableObject(_selectBedTable));
    ToggleButton(*_selectBedButton);
}

void UIDashboardController::OnToggleEnvironment() {
    GameObject& cylinder = *_roomCylynder;
    GameObject& med = *_roomMed;
    Image* icon = _toggleEnvironmentButton->foregroundImage();
    const bool cylinderShown = cylinder.activeInHierarchy();
    // The icon shows the room the next press brings: with the cylinder on show, this press hides
    // it and the icon becomes _cylinderSprite.
    if (icon) icon->sprite = cylinderShown ? _cylinderSprite : _roomSprite;
    cylinder.SetActive(!cylinderShown);
    // Set from the cylinder's state and not from its own, so the two end up opposite even if both
    // started active.
    med.SetActive(cylinderShown);
}

// Both registered stop names lead to OnRotateStop, which serves the two rotate buttons alike.
TAVREL_REGISTER(UIDashboardController) {
    registry.Component<UIDashboardController>("UIDashboardController")
        .Summary("Hand-menu dashboard: radio-toggled content areas, bed rotation, room switch")
        .TAVREL_FIELD(_modificationsButton)
        .TAVREL_FIELD(_controlsButton)
        .TAVREL_FIELD(_solutionsButton)
        .TAVREL_FIELD(_bedRotateLeftButton)
        .TAVREL_FIELD(_bedRotateRightButton)
        .TAVREL_FIELD(_toggleEnvironmentButton)
        .TAVREL_FIELD(_selectBedButton)
        .TAVREL_FIELD(_cylinderSprite)
        .TAVREL_FIELD(_roomSprite)
        .TAVREL_FIELD(_solutionsTable)
        .TAVREL_FIELD(_controlsPanel)
        .TAVREL_FIELD(_modificationsTable)
        .TAVREL_FIELD(_selectBedTable)
        .TAVREL_FIELD(_solutionsController)
        .TAVREL_FIELD(_rotationSpeed)
        .TAVREL_FIELD(_roomCylynder)
        .TAVREL_FIELD(_roomMed)
        .TAVREL_FIELD(_rotationDirection)
        .Method("DeselectAllTables", &UIDashboardController::DeselectAllTables)
        .Method("DeselectAllButtons", &UIDashboardController::DeselectAllButtons)
        .Method("OnModificationsSelected", &UIDashboardController::OnModificationsSelected)
        .Method("OnControlsSelected", &UIDashboardController::OnControlsSelected)
        .Method("OnSolutionsSelected", &UIDashboardController::OnSolutionsSelected)
        .Method("OnSelectBedSelected", &UIDashboardController::OnSelectBedSelected)
        .Method("OnRotateLeftStart", &UIDashboardController::OnRotateLeftStart)
        .Method("OnRotateRightStart", &UIDashboardController::OnRotateRightStart)
        .Method("OnRotateLeftStop", &UIDashboardController::OnRotateStop)
        .Method("OnRotateRightStop", &UIDashboardController::OnRotateStop)
        .Method("OnToggleEnvironment", &UIDashboardController::OnToggleEnvironment);
}

} // namespace tavrel
