/*
 * Passes commands from the controls to the bed on show and keeps the state that spans beds.
 * Movement and element commands go to _currentBedCentroller alone, which ChangeBed sets from the
 * catalogue. Mattress, hand controls and rotation go to every catalogue entry, hidden or not, so a
 * bed shown later already matches. The video and hand methods work on their own panel and
 * transforms and touch no bed.
 */
#include "showroom/GameController.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "showroom/HandsController.h"
#include "showroom/NewBedsController.h"
#include "showroom/VideoDatasSO.h"

#include <glm/glm.hpp>

namespace tavrel {

Ref<GameController> GameController::_gameController;

NewBedsController* GameController::BedObjectData::BedsController() const {
    return _bedController.get();
}

HandsController* GameController::handsController() const {
    return _handsController.get();
}

NewBedsController* GameController::CurrentBedController() const {
    return _currentBedCentroller.get();
}

TabletScreens* GameController::TabletScreenController() const {
    return _tabletScreensController.get();
}

GameController* GameController::Instance() {
    // Outside a runtime with a scene there is no instance, so callers must be ready for null.
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->hasScene()) return nullptr;
    // The cache is process-wide; a controller of another runtime's scene is not this one's.
    GameController* cached = _gameController.get();
    if (cached && &cached->gameObject().scene() == &runtime->scene()) return cached;
    // Reached when the cache is empty or belongs to another scene. The result replaces the cached
    // one, so two runtimes taking turns search again at each switch.
    _gameController = Ref<GameController>(runtime->scene().FindObjectOfType<GameController>());
    return _gameController.get();
}

void GameController::Start() {
    // Going through ChangeBed hides the other beds and selects the matching controller. If the
    // catalogue lacks the scene's value, the error is logged and the scene's own setup stays.
    ChangeBed(static_cast<int>(_currentBedEnum));
    // The showroom opens with the mattress on, whatever _matressIsOn held in the scene data.
    SetMatress(true);
}

SpriteRef GameController::Icon(bool on) const {
    // Icon 0 means on and 1 means off; a list too short for the index gives an empty sprite.
    const std::size_t index = on ? 0 : 1;
    return index < _handControlIcons.size() ? _handControlIcons[index] : SpriteRef{};
}

void GameController::ExecuteBedMovement(std::string identifier) {
    // Forwarded first, then both tablet windows are closed. The hold-to-play variant leaves the
    // windows as they are.
    _currentBedCentroller->ExecuteMovement(identifier);
    _newTablet->CloseModification();
    _newTablet->CloseSolution();
}

void GameController::ChangeBedElement(std::string groupName, std::string elementName) {
    _currentBedCentroller->ChangeElement(groupName, elementName);
}

void GameController::ExecuteHoldToPlayBedMovement(std::string identifier) {
    _currentBedCentroller->ExecuteHoldToPlayMovement(identifier);
}

void GameController::SetSequenceDirectionToIncrease(std::string identifier) {
    _currentBedCentroller->ChangeMovementDirection(identifier, true);
}

void GameController::SetSequenceDirectionToDecrease(std::string identifier) {
    _currentBedCentroller->ChangeMovementDirection(identifier, false);
}

void GameController::ChangeValueInBedMovement(std::string identifier, float value) {
    _currentBedCentroller->ChangeBedMovementValue(identifier, value);
}

void GameController::ChangeBed(int bedIndex) {
    const BedObjectData* chosen = nullptr;
    // The first entry of a type is taken; a later one of the same type is hidden below and not
    // shown.
    for (const BedObjectData& entry : _bedObjectsData)
        if (static_cast<int>(entry._bedType) == bedIndex) {
            chosen = &entry;
            break;
        }
    // Hiding every bed for a value the catalogue does not hold would leave the room empty and the
    // controls talking to a hidden bed; the bed on show stays.
    if (!chosen) {
        Debug::LogError("GameController.ChangeBed: no bed in the catalogue for bed index " +
                        std::to_string(bedIndex) + "; keeping the current bed");
        return;
    }
    // The chosen bed is hidden with the rest and then shown, so one catalogue bed ends up active.
    // Choosing the bed already on show therefore turns it off and on again.
    for (const BedObjectData& entry : _bedObjectsData)
        entry._bedObject->SetActive(false);
    _currentBedEnum = static_cast<Beds>(bedIndex);
    chosen->_bedObject->SetActive(true);
    // From here on forwarded commands reach the new bed. Nothing in this method stops a movement
    // still running on the old one.
    _currentBedCentroller = chosen->_bedController;
}

void GameController::SetMatress(bool on) {
    _matressIsOn = on;
    // Hidden beds are set too, which is why ChangeBed need not apply the mattress state again.
    for (const BedObjectData& entry : _bedObjectsData)
        entry._bedController->SetMatress(on);
    const SpriteRef icon = Icon(on);
    for (auto& image : _mattressImages)
        image->set_sprite(icon);
}

void GameController::ChangeMatressVisibility() {
    SetMatress(!_matressIsOn);
}

void GameController::ChangeHandControls() {
    // The flag starts from the scene data, so the first call gives the opposite of what was set
    // there.
    _handControlsOn = !_handControlsOn;
    for (const BedObjectData& entry : _bedObjectsData)
        entry._bedController->TurnOnHandControls(_handControlsOn);
    const SpriteRef icon = Icon(_handControlsOn);
    for (auto& image : _handControlsImages)
        image->set_sprite(icon);
    CloseWindows();
}

void GameController::ChangeRoomEnvironment() {
    // Only _roomMed is asked, but both rooms are set. Even if both start active or both hidden,
    // one call leaves a single room shown.
    if (_roomMed->activeSelf()) {
        _roomMed->SetActive(false);
        _roomCylinder->SetActive(true);
    } else {
        _roomMed->SetActive(true);
        _roomCylinder->SetActive(false);
    }
    _newTablet->CloseModification();
    _newTablet->CloseSolution();
}

void GameController::RotateBeds(bool right) {
    // One call turns the beds by one frame's share, so a steady turn needs a call in each frame.
    // Right lowers the angle. The sum is not wrapped, and 370 degrees gives the same heading as
    // 10.
    _bedRotation += clock().deltaTime() * kRotationSpeed * (right ? -1.0f : 1.0f);
    const Quaternion heading = math::FromEuler({0, _bedRotation, 0});
    // The heading is set as a whole, not added to the old one, so all beds face the same way and a
    // swap keeps the direction.
    for (const BedObjectData& entry : _bedObjectsData)
        entry._bedController->transform().set_localRotation(heading);
    CloseWindows();
}

VideoIndexes GameController::GetIndex(const std::string& identifier) const {
    Debug::Log(identifier);
    // Names must match exactly and the first match wins. The entry is returned by value, so the
    // caller holds its own copy.
    for (const VideoIndexes& entry : _videoDatas->VideoIndexes)
        if (entry.VideoIndex == identifier) return entry;
    // An unknown identifier gives a default entry, not an error; ShowVideo then opens the panel
    // with that entry's values.
    return {};
}

void GameController::ShowVideo(std::string name) {
    _videoPlayerPanel->gameObject().SetActive(true);
    const VideoIndexes entry = GetIndex(name);
    _videoPlayerPanel->Show(entry.VideoName, entry.VideoText, entry.Video);
}

void GameController::PlayVideo(bool play) {
    _videoPlayerPanel->PlayVideo(play);
}

void GameController::HideVideo() {
    // Only the panel's object is deactivated; ShowVideo activates it again before filling it.
    _videoPlayerPanel->gameObject().SetActive(false);
}

void GameController::SetMovementText(std::string text) {
    for (auto& label : _movementTexts)
        label->SetText(text);
}

void GameController::CloseWindows() {
    _newTablet->CloseModification();
    _newTablet->CloseSolution();
}

bool GameController::GrabbedByRightHand(const Transform& pos) const {
    const Vector3 target = pos.position();
    // Entry 1 is the right hand and entry 0 the left, here and in the methods below, so the list
    // must hold both in that order. Only distance decides: right at 0.1 and left at 0.4 gives
    // true, and a tie counts as left.
    const float right = glm::distance(_handsTransforms.at(1)->position(), target);
    const float left = glm::distance(_handsTransforms.at(0)->position(), target);
    return right < left;
}

void GameController::HideRightHand() {
    _handsTransforms.at(1)->gameObject().SetActive(false);
}

void GameController::HideLeftHand() {
    _handsTransforms.at(0)->gameObject().SetActive(false);
}

void GameController::ShowHands() {
    // Brings back both hands, whichever of them was hidden.
    _handsTransforms.at(0)->gameObject().SetActive(true);
    _handsTransforms.at(1)->gameObject().SetActive(true);
}

// Fields and methods are reached by the spellings registered here, such as _currentBedCentroller
// and SetMatress, so a rename must be carried into the scene data that uses them.
TAVREL_REGISTER(GameController) {
    registry.Record<GameController::BedObjectData>("BedObjectData")
        .TAVREL_FIELD(_bedObject)
        .TAVREL_FIELD(_bedController)
        .TAVREL_FIELD(_bedType);
    registry.Component<GameController>("GameController")
        .Summary("Showroom hub: bed catalogue, current bed, rooms, videos, mattress and hand controls")
        .TAVREL_FIELD(_handsTransforms)
        .TAVREL_FIELD(_handsController)
        .TAVREL_FIELD(_currentBedEnum)
        .TAVREL_FIELD(_tabletScreensController)
        .TAVREL_FIELD(_bedObjectsData)
        .TAVREL_FIELD(_roomCylinder)
        .TAVREL_FIELD(_roomMed)
        .TAVREL_FIELD(_videoPlayerPanel)
        .TAVREL_FIELD(_videoDatas)
        .TAVREL_FIELD(_handControlsOn)
        .TAVREL_FIELD(_handControlsImages)
        .TAVREL_FIELD(_mattressImages)
        .TAVREL_FIELD(_handControlIcons)
        .TAVREL_FIELD(_movementTexts)
        .TAVREL_FIELD(_newTablet)
        .TAVREL_FIELD(_currentBedCentroller)
        .TAVREL_FIELD(_bedRotation)
        .TAVREL_FIELD(_matressIsOn)
        .Property("HandControlsOn", &GameController::HandControlsOn)
        .Property("CurrentBedEnum", &GameController::CurrentBedEnum)
        .Method("ExecuteBedMovement", &GameController::ExecuteBedMovement)
        .Method("ExecuteHoldToPlayBedMovement", &GameController::ExecuteHoldToPlayBedMovement)
        .Method("SetSequenceDirectionToIncrease", &GameController::SetSequenceDirectionToIncrease)
        .Method("SetSequenceDirectionToDecrease", &GameController::SetSequenceDirectionToDecrease)
        .Method("ChangeValueInBedMovement", &GameController::ChangeValueInBedMovement)
        .Method("ChangeBedElement", &GameController::ChangeBedElement)
        .Method("ChangeBed", &GameController::ChangeBed, {"Beds"})
        .Method("SetMatress", &GameController::SetMatress)
        .Method("ChangeMatressVisibility", &GameController::ChangeMatressVisibility)
        .Method("ChangeHandControls", &GameController::ChangeHandControls)
        .Method("ChangeRoomEnvironment", &GameController::ChangeRoomEnvironment)
        .Method("RotateBeds", &GameController::RotateBeds)
        .Method("ShowVideo", &GameController::ShowVideo)
        .Method("PlayVideo", &GameController::PlayVideo)
        .Method("HideVideo", &GameController::HideVideo)
        .Method("SetMovementText", &GameController::SetMovementText)
        .Method("CloseWindows", &GameController::CloseWindows)
        .Method("HideRightHand", &GameController::HideRightHand)
        .Method("HideLeftHand", &GameController::HideLeftHand)
        .Method("ShowHands", &GameController::ShowHands);
}

} // namespace tavrel
