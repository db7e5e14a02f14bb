#pragma once
// A small world for the hand-menu panel kit: a showroom controller whose hands controller knows a
// fingertip (tagged, with a trigger sphere and a FingerTip), a main camera, and helpers that build
// buttons with a touch volume inside a proximity volume and move the finger between them.
#include "platform/canvas/FingerTip.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "showroom/GameController.h"
#include "showroom/HandsController.h"
#include "support/TestWorld.h"
#include "ui/UIButton.h"
#include "ui/UICollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel::test {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void ExpectColor(const Color& actual, const Color& expected, float tol = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << "channel " << i;
}

class PanelWorld : public ::testing::Test {
protected:
    static constexpr float kTouchSize = 0.02f;
    static constexpr float kAproximitySize = 0.12f;

    explicit PanelWorld(bool withShowroom = true) {
        world.Frames(1); // time 0 has no physics step
        GameObject& eyes = world.Create("CenterEyeAnchor");
        eyes.set_tag("MainCamera");
        eyes.AddComponent<Camera>();
        eyes.transform().set_position({0, 1.6f, 0});
        camera = &eyes.transform();

        finger = &world.Create("Finger2");
        finger->set_tag(UICollider::kTouchColliderTag);
        auto& sphere = finger->AddComponent<SphereCollider>();
        sphere.radius = 0.005f;
        sphere.isTrigger = true;
        tip = &finger->AddComponent<FingerTip>();
        Away();
        if (!withShowroom) return;
        GameObject& handsObject = world.Create("HandsController");
        hands = &handsObject.AddComponent<HandsController>();
        hands->_rightIndexTip = &finger->transform();
        game = &world.Create("GameController").AddComponent<GameController>();
        game->_handsController = hands;
    }

    // A UICollider on a trigger box of `size` at `at`.
    UICollider& Volume(const std::string& name, const Vector3& at, float size, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject& object = world.Create(name, parent);
        object.transform().set_position(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {size, size, size};
        box.isTrigger = true;
        auto& volume = object.AddComponent<UICollider>();
        volume._layer = layer;
        return volume;
    }

    // A button of type T at `at`, with its two volumes, recording its touches into `heard`.
    template <class T> T& Button(const std::string& name, const Vector3& at, int layer = 0) {
        GameObject& object = world.Create(name);
        object.transform().set_position(at);
        T& button = object.AddComponent<T>();
        button._touchCollider = &Volume(name + "Touch", at, kTouchSize, layer, &object);
        button._aproximityCollider = &Volume(name + "Near", at, kAproximitySize, layer, &object);
        button.onTouchIn.Subscribe([this, name](UIButton&) { heard.push_back(name + " in"); });
        button.onTouchOut.Subscribe([this, name](UIButton&) { heard.push_back(name + " out"); });
        return button;
    }

    Image& ImageOn(GameObject& parent, const std::string& name) {
        return world.Create(name, &parent).AddComponent<Image>();
    }

    // The finger far from everything, near a button (inside its proximity volume only), or on it.
    void Away() { MoveFinger({0, 0, -2}); }
    void Near(const Vector3& button) { MoveFinger(button - Vector3(0, 0, kAproximitySize / 2 - 0.01f)); }
    // A touch comes at the button's face from in front of it, as a finger does.
    void Touch(const Vector3& button) {
        MoveFinger(button - Vector3(0, 0, 0.03f));
        MoveFinger(button);
    }
    void MoveFinger(const Vector3& to) {
        finger->transform().set_position(to);
        world.Frames(1);
    }

    TestWorld world{50};
    Transform* camera = nullptr;
    GameObject* finger = nullptr;
    FingerTip* tip = nullptr;
    HandsController* hands = nullptr;
    GameController* game = nullptr;
    std::vector<std::string> heard;
};

} // namespace tavrel::test
