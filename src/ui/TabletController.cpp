/*
 * Moves the tablet between two states: resting in its stand as a child of this object, or detached
 * in the hand. ShowTablet sets up the first. SelectTable(true) sets up the second and clears
 * _holderCanBeShown, so later requests to show the stand do nothing until ShowTablet runs again.
 * Independently of that, Update tests the palm each frame and places the show-tablet button at the
 * left hand.
 */
#include "ui/TabletController.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

#include <cmath>

namespace tavrel {

namespace {
// Angles come out of floating-point vector maths; a palm set at exactly the limit must still count
// as facing, so the inclusive comparison allows this much rounding.
constexpr double kAngleTolerance = 1e-4;
} // namespace

void TabletController::Start() {
    StartRoutine(ShowAfterDelay(), "ShowTablet");
}

Routine TabletController::ShowAfterDelay() {
    co_await WaitForSeconds{kShowDelay};
    ShowTablet();
}

double TabletController::PalmToHeadAngle() const {
    const glm::dvec3 toHead = glm::dvec3(_headPosition->position()) - glm::dvec3(_leftHandPivot->position());
    const glm::dvec3 normal = glm::dvec3(_leftHandPivot->up());
    // Both values scale with the vectors' lengths, so atan2 gives the angle without normalising.
    // Normal (0, 1, 0) and head offset (0.3, 0.3, 0) give 0.3 and 0.3, so 45 degrees; a head
    // straight behind the palm gives 180.
    const double cross = glm::length(glm::cross(normal, toHead));
    const double dot = glm::dot(normal, toHead);
    if (cross == 0 && dot == 0) return 0; // head at the pivot: no direction to face away from
    return std::atan2(cross, dot) * 180.0 / 3.14159265358979323846;
}

// At the default limit of 90 this holds for the whole half-space in front of the palm.
bool TabletController::IsFacePalm() const {
    return std::abs(PalmToHeadAngle()) <= static_cast<double>(_facePalmAngle) + kAngleTolerance;
}

void TabletController::Update() {
    GameObject& button = *_showTabletButton;
    if (!IsFacePalm()) {
        button.SetActive(false);
        return;
    }
    button.SetActive(true);
    Transform& place = button.transform();
    // Starting from the pivot each frame keeps the forward offset from adding up.
    place.set_position(_leftHandPivot->position());
    // Along the heading it was given last frame, so the button sits just beyond the hand.
    place.set_position(place.position() + place.rotation() * Vector3(0, 0, kButtonForwardOffset));
    place.set_localEulerAngles({0, _headPosition->localEulerAngles().y, 0});
}

void TabletController::ShowTablet() {
    // SelectTable(false) does not set this flag, so without this line the stand would stay hidden
    // after a grab.
    _holderCanBeShown = true;
    _tableObject->SetActive(true);
    SelectTable(false);
    Transform& stand = *_podstavecPivot;
    stand.set_position(_playerPivot->position());
    // Only the yaw is taken, so the stand stays upright when the player's pivot tilts; at yaw 0 it
    // ends up 0.4 further along z than that pivot.
    stand.set_rotation(math::AngleAxis(_playerPivot->eulerAngles().y, math::kUp));
    stand.set_position(stand.position() + stand.rotation() * Vector3(0, 0, kStandDistance));
    // Placed after the stand has moved, so that a holder pivot attached to the stand gives its new
    // pose.
    Transform& tablet = _tableObject->transform();
    tablet.set_position(_tabletInHolderPivot->position());
    tablet.set_rotation(_tabletInHolderPivot->rotation());
    SelectCorrectTableHolder();
}

void TabletController::CloseTablet() {
    _tableObject->SetActive(false);
}

void TabletController::SetHolderActive(bool active) {
    if (_tabletHolders.empty()) return;
    _tabletHolders[0]->SetActive(active);
}

void TabletController::SelectTable(bool select) {
    Transform& tablet = _tableObject->transform();
    if (select) {
        tablet.SetParent(nullptr, true);
        _holderCanBeShown = false;
    } else {
        tablet.SetParent(&transform(), true);
    }
    // Hidden in both cases; ShowTablet brings the stand back itself once everything is placed.
    SetHolderActive(false);
}

void TabletController::SelectCorrectTableHolder() {
    if (_holderCanBeShown) SetHolderActive(true);
}

void TabletController::SelectHolderForChooseBed() {
    if (!_holderCanBeShown) return;
    // Also clears the holders after the first, which SetHolderActive does not touch.
    for (auto& holder : _tabletHolders)
        holder->SetActive(false);
    SetHolderActive(true);
}

void TabletController::PrintText(std::string txt) {
    Debug::Log(txt);
}

TAVREL_REGISTER(TabletController) {
    registry.Component<TabletController>("TabletController")
        .Summary("Places the tablet, its stand and the show-tablet button; palm-facing test")
        .TAVREL_FIELD(_tableObject)
        .TAVREL_FIELD(_showTabletButton)
        .TAVREL_FIELD(_headPosition)
        .TAVREL_FIELD(_leftHandPivot)
        .TAVREL_FIELD(_tabletHolders)
        .TAVREL_FIELD(_playerPivot)
        .TAVREL_FIELD(_podstavecPivot)
        .TAVREL_FIELD(_tabletInHolderPivot)
        .TAVREL_FIELD(_facePalmAngle)
        .TAVREL_FIELD(_holderCanBeShown)
        .Property("IsFacePalm", &TabletController::IsFacePalm)
        .Method("ShowTablet", &TabletController::ShowTablet)
        .Method("CloseTablet", &TabletController::CloseTablet)
        .Method("SelectTable", &TabletController::SelectTable)
        .Method("SelectCorrectTableHolder", &TabletController::SelectCorrectTableHolder)
        .Method("SelectHolderForChooseBed", &TabletController::SelectHolderForChooseBed)
        .Method("PrintText", &TabletController::PrintText);
}

} // namespace tavrel
