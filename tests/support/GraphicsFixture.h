#pragma once
// A headless GL context for pixel tests, with a camera at the origin looking along +Z. Tests skip
// with the reason where the machine has no GL driver.
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tavrel::test {

using Rgb = std::array<int, 3>;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        graphics = Graphics::CreateHeadless(error);
        if (!graphics) GTEST_SKIP() << "no headless GL here: " << error;
        GameObject& eye = world.Create("Eye");
        eye.set_tag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        camera->clearColor = {0, 0, 1, 1};
    }

    Renderer& Add(const std::string& name, MeshKind mesh, Vector3 position, Color color,
                  Vector3 size = {1, 1, 1}) {
        GameObject& object = world.Create(name);
        object.transform().set_position(position);
        auto& renderer = object.AddComponent<Renderer>();
        renderer.mesh = mesh;
        renderer.size = size;
        renderer.set_color(color);
        return renderer;
    }

    void Draw() {
        pixels.assign(static_cast<std::size_t>(kWidth * kHeight * 3), 0);
        graphics->Capture(world.scene(), *camera, kWidth, kHeight, pixels);
    }

    Rgb At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    Rgb Centre() const { return At(kWidth / 2, kHeight / 2); }

    static constexpr int kWidth = 64, kHeight = 48;
    TestWorld world;
    std::unique_ptr<Graphics> graphics;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

} // namespace tavrel::test
