// A model's nodes are objects of the scene as soon as it loads: paths and prefab overrides reach
// them, and their meshes draw with the file's materials.
#include "support/GltfBuilder.h"
#include "support/GraphicsFixture.h"

#include "platform/render/Model.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/SceneLoader.h"

namespace tavrel::test {
namespace {

// Drops the error text, so a caller has to check the pointer before using it.
GameObject* Find(Scene& scene, std::string_view path) {
    std::string error;
    return ResolveObjectPath(scene, nullptr, path, error);
}

TEST(ModelTest, NodesAreObjectsThatPathsAndOverridesReach) {
    TempAssetDir dir;
    std::filesystem::create_directories(dir.path() / "assets" / "models");
    std::filesystem::create_directories(dir.path() / "scenes");
    GltfBuilder builder;
    const std::string glb = builder.WriteGlb(dir);
    // The prefab names its asset relative to the assets folder, so the built file has to be moved
    // there, into a directory created beforehand.
    std::filesystem::rename(glb, dir.path() / "assets" / "models" / "bed.glb");
    dir.WriteBytes("scenes/BedModel.json", R"({ "format": "tavrel-prefab/1", "object": { "name": "Frame",
        "components": [ { "type": "Model", "fields": { "asset": "models/bed.glb" } } ] } })");
    // The override's path starts below the prefab's root, hence "Bed/Lift" here and
    // "Frame/Bed/Lift" from the scene. Neither node appears in the prefab's JSON: they come from
    // the model, which has to be built before overrides can be applied.
    dir.WriteBytes("scenes/room.json", R"({ "format": "tavrel-scene/1", "objects": [
        { "prefab": "BedModel.json", "name": "Frame", "overrides": { "Bed/Lift": { "transform": { "position": [0, 0.8, 0] } } } } ] })");
    auto result = LoadSceneFile(dir.path() / "scenes" / "room.json");
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0].ToString());
    GameObject* lift = Find(*result.scene, "Frame/Bed/Lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_FLOAT_EQ(lift->transform().localPosition().y, 0.8f); // the override, not the file's 0.4
    auto* renderer = lift->GetComponent<Renderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->customMesh());
    EXPECT_EQ(renderer->customMesh()->vertices.size(), 3u);
    // The file's linear factor of 0.8 is held as about 0.904, its value after gamma 2.2.
    EXPECT_NEAR(renderer->color().x, std::pow(0.8f, 1 / 2.2f), 1e-4); // shown as the linear factor looks
}

TEST(ModelTest, ABrokenModelIsALoadErrorNamingItsFile) {
    TempAssetDir dir;
    std::filesystem::create_directories(dir.path() / "assets");
    // Starts like a binary glTF file but ends before the 12-byte header is complete, so it cannot
    // be parsed.
    dir.WriteBytes("assets/broken.glb", "glTF\x02\0\0\0");
    dir.WriteBytes("scene.json", R"({ "format": "tavrel-scene/1", "objects": [
        { "name": "Bed", "components": [ { "type": "Model", "fields": { "asset": "broken.glb" } } ] } ] })");
    SceneLoadOptions options;
    options.assetsDir = dir.path() / "assets";
    auto result = LoadSceneFile(dir.path() / "scene.json", options);
    ASSERT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string message = result.errors[0].ToString();
    EXPECT_NE(message.find("cannot load model 'broken.glb'"), std::string::npos) << message;
    // Besides the file's name, the message points to the place in the scene that asked for it: the
    // asset field of the first component of the first object.
    EXPECT_NE(message.find("/objects/0/components/0/fields/asset"), std::string::npos) << message;
}

class ModelDrawing : public GraphicsTest {};

TEST_F(ModelDrawing, AModelMeshDrawsWithItsMaterialAndIsCulledByItsOwnBox) {
    TempAssetDir dir;
    GltfBuilder builder;
    // Unlit and pure red, so the centre pixel can be compared exactly.
    builder.document["materials"][0]["extensions"] = {{"KHR_materials_unlit", nlohmann::json::object()}};
    builder.document["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 0, 0, 1};
    // With its rotation gone and this offset, the node's mesh covers the centre of the view.
    builder.document["nodes"][1].erase("rotation");
    builder.document["nodes"][1]["translation"] = {-0.3, -0.3, 0};
    // Lets the triangle show whichever way it faces the camera.
    builder.document["materials"][0]["doubleSided"] = true;
    GameObject& holder = world.Create("Holder");
    holder.transform().set_position({0, 0, 3});
    auto& model = holder.AddComponent<Model>();
    // The component is filled by hand and not by the scene loader, so Build has to be called once
    // the asset is set.
    model.asset = AssetRef<ModelData>("bed.gltf", ModelData::FromFile(builder.WriteGltf(dir)));
    model.Build();
    Draw();
    EXPECT_EQ(Centre(), (Rgb{255, 0, 0}));
    EXPECT_EQ(graphics->renderer().stats().culled, 0);

    // Only the holder moves. The mesh is culled because its bounds follow the parent's transform.
    holder.transform().set_position({0, 0, -3}); // behind the camera
    Draw();
    EXPECT_EQ(graphics->renderer().stats().culled, 1);
    EXPECT_EQ(Centre(), (Rgb{0, 0, 255}));
}

} // namespace
} // namespace tavrel::test
