#include "interaction/Recenter_CameraUplneNovy.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/Reflect.h"

#include <stdexcept>

namespace tavrel {

namespace {
constexpr const char* kEyeAnchorName = "CenterEyeAnchor";

// The rig's own eye anchor first: a scene with a second rig (a mirror, a demonstrator) must not
// recentre on the wrong head.
GameObject* FindEyeAnchor(const GameObject* rig, const Scene& scene) {
    if (rig)
        if (Transform* own = rig->transform().Find(kEyeAnchorName)) return &own->gameObject();
    return scene.FindByName(kEyeAnchorName);
}
} // namespace

void Recenter_CameraUplneNovy::Awake() {
    GameObject* anchor = FindEyeAnchor(m_HmdCameraRig.get(), gameObject().scene());
    if (!anchor) throw std::runtime_error("no object named CenterEyeAnchor to recentre");
    centralniKamera = anchor;
    m_CentreEyeAnchor = &anchor->transform();
    m_CameraRig = &m_HmdCameraRig->transform();
    cameraDefaultYValue = m_CameraRig->position().y;
    if (playOnAwake) Invoke([this] { ResetVRPosition(); }, resetPositionTime);
}

void Recenter_CameraUplneNovy::ResetVRPosition() {
    Transform& rig = *m_CameraRig;
    Transform& eye = *m_CentreEyeAnchor;
    rig.Rotate({0, static_cast<float>(degree) - eye.eulerAngles().y, 0});
    const Vector3 mark = transform().position();
    const Vector3 eyes = eye.position();
    rig.Translate({mark.x - eyes.x, 0, mark.z - eyes.z});
    rig.SetParent(&transform(), true);
    const float heightBefore = rig.position().y;
    cameraY = cameraDefaultYValue - eye.localPosition().y;
    const Vector3 local = rig.localPosition();
    rig.set_localPosition({local.x, cameraY, local.z});
    // The lift puts the eyes at the mark's height; the user's body stays on the floor. A character
    // body on the rig therefore keeps its feet where they were, or its gravity would pull the lifted
    // rig (a seated user) back down and a lowered one (a tall user) would stand in the floor.
    if (auto* body = rig.gameObject().GetComponent<CharacterController>())
        body->center.y -= rig.position().y - heightBefore;
}

TAVREL_REGISTER(Recenter_CameraUplneNovy) {
    registry.Component<Recenter_CameraUplneNovy>("Recenter_CameraUplneNovy")
        .Summary("Recentres the camera rig so the user's eyes stand on this mark, facing degree")
        .TAVREL_FIELD(m_HmdCameraRig)
        .TAVREL_FIELD(m_CameraRig)
        .TAVREL_FIELD(centralniKamera)
        .TAVREL_FIELD(m_CentreEyeAnchor)
        .TAVREL_FIELD(cameraDefaultYValue)
        .TAVREL_FIELD(cameraY)
        .TAVREL_FIELD(degree)
        .TAVREL_FIELD(resetPositionTime)
        .TAVREL_FIELD(playOnAwake)
        .Method("ResetVRPosition", &Recenter_CameraUplneNovy::ResetVRPosition);
}

} // namespace tavrel
