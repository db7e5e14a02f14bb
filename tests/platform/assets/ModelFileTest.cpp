/*
 * Loads small glTF models through ModelData::FromFile and checks the resulting nodes, meshes and
 * materials, or the reason for a refusal. The tests start from the valid model that GltfBuilder
 * holds as a JSON document and a byte buffer, edit it where needed, and write it to a temporary
 * folder. The bad models form a table: each entry spoils a fresh builder in its own way and gives
 * a fragment the error message must contain. The last test checks that declared sizes are held to
 * limits.
 */
#include "AssetTestSupport.h"
#include "support/GltfBuilder.h"

#include "platform/assets/ModelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace tavrel {
namespace {

using Json = nlohmann::json;
using test::GltfBuilder;
using test::TempAssetDir;

TEST(ModelFileTest, ReadsTheNodeTreeMeshAndMaterialFromGltfAndGlb) {
    TempAssetDir dir;
    const GltfBuilder builder;
    // The text and the binary form of one model must load to the same result, so both go through
    // the same checks.
    for (const auto& path : {builder.WriteGltf(dir), builder.WriteGlb(dir)}) {
        SCOPED_TRACE(path);
        const auto model = ModelData::FromFile(path);
        EXPECT_EQ(model->name, "bed");
        ASSERT_EQ(model->roots, std::vector<int>{0});
        // Asserted rather than expected, because the lines below index into the list.
        ASSERT_EQ(model->nodes.size(), 2u);
        EXPECT_EQ(model->nodes[0].name, "Bed");
        EXPECT_EQ(model->nodes[0].children, std::vector<int>{1});
        const auto& lift = model->nodes[1];
        EXPECT_EQ(lift.parent, 0);
        EXPECT_FLOAT_EQ(lift.position.y, 0.4f);
        // 90 degrees about Y turns forward into +X.
        const Vector3 turned = lift.rotation * Vector3(0, 0, 1);
        EXPECT_NEAR(turned.x, 1, 1e-5);
        ASSERT_EQ(lift.mesh, 0);
        const auto& primitive = model->meshes[0].primitives.at(0);
        EXPECT_EQ(primitive.indices, (std::vector<std::uint32_t>{0, 1, 2}));
        ASSERT_EQ(primitive.positions.size(), 3u);
        EXPECT_FLOAT_EQ(primitive.positions[2].y, 1); // read through the interleaved stride
        EXPECT_FLOAT_EQ(primitive.normals[2].z, 1);
        EXPECT_EQ(primitive.boundsMax, Vector3(1, 1, 0));
        const auto& steel = model->materials.at(primitive.material);
        EXPECT_EQ(steel.name, "Steel");
        EXPECT_FLOAT_EQ(steel.metallic, 0.9f);
        EXPECT_FLOAT_EQ(steel.roughness, 0.3f);
        EXPECT_EQ(steel.alphaMode, ModelAlphaMode::opaque);
    }
}

TEST(ModelFileTest, ExporterVariationsLoad) {
    // What other exporters write differently: a node matrix instead of TRS, no normals, an embedded
    // buffer, unnamed and repeated sibling names, triangle strips, a base colour texture.
    TempAssetDir dir;
    GltfBuilder builder;
    auto& doc = builder.document;
    // glTF allows a node either a matrix or separate translation, rotation and scale, so these are
    // removed before the matrix is set.
    doc["nodes"][1].erase("translation");
    doc["nodes"][1].erase("rotation");
    // glTF matrices are stored by column, so the last four numbers hold the translation: (2, 3,
    // 4), as checked below.
    doc["nodes"][1]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
    // Node 2 repeats the name of its sibling node 1 and becomes "Lift (2)"; node 3 has no name and
    // gets one from its index, "node3".
    doc["nodes"][0]["children"] = {1, 2, 3};
    doc["nodes"].push_back({{"name", "Lift"}});
    doc["nodes"].push_back(Json::object());
    doc["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
    // Mode 5 is a triangle strip: n indices make n - 2 triangles, so the three here still give one
    // triangle and three indices.
    doc["meshes"][0]["primitives"][0]["mode"] = 5;
    // Called on the spot, so the stream is closed and the second folder removed once the bytes are
    // in the string.
    const std::string png = [&] {
        TempAssetDir pngDir;
        std::ifstream in(pngDir.WritePng("tile.png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    dir.WriteBytes("tile.png", png);
    // The outer braces make an array and the inner ones its single object. The image is named
    // relative to the model's folder, where tile.png was just written.
    doc["images"] = {{{"uri", "tile.png"}}};
    doc["textures"] = {{{"source", 0}}};
    doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Base64 by hand: three bytes form a 24-bit chunk that is cut into four 6-bit digits. A short
    // tail of n bytes gives n + 1 digits and is padded with '='; for n = 1 the digits are k = 0
    // and 1, followed by two '='.
    for (std::size_t i = 0; i < builder.buffer.size(); i += 3) {
        std::uint32_t chunk = 0;
        const std::size_t n = std::min<std::size_t>(3, builder.buffer.size() - i);
        for (std::size_t k = 0; k < n; ++k)
            chunk |= static_cast<std::uint8_t>(builder.buffer[i + k]) << (16 - 8 * k);
        for (std::size_t k = 0; k < 4; ++k)
            encoded += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + encoded;
    // Only the JSON is written: the buffer now travels inside it, so no separate buffer file is
    // needed.
    const auto model = ModelData::FromFile(dir.WriteBytes("variant.gltf", doc.dump()));
    EXPECT_EQ(model->nodes[1].position, Vector3(2, 3, 4));
    EXPECT_EQ(model->nodes[2].name, "Lift (2)");
    EXPECT_EQ(model->nodes[3].name, "node3");
    const auto& primitive = model->meshes[0].primitives[0];
    EXPECT_EQ(primitive.indices.size(), 3u);
    EXPECT_NEAR(primitive.normals[0].z, 1, 1e-6); // made from the face: counter-clockwise in XY faces +Z
    ASSERT_TRUE(model->materials[0].baseColorTexture);
    EXPECT_EQ(model->materials[0].baseColorTexture->width, 4);
}

// One way to break a valid model. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores; the reason is searched for in the error message.
struct BadModel {
    const char* name;
    std::function<void(GltfBuilder&)> spoil;
    const char* reason;
};

class ModelFileRefuses : public ::testing::TestWithParam<BadModel> {};

TEST_P(ModelFileRefuses, WithTheFileAndTheReason) {
    TempAssetDir dir;
    GltfBuilder builder;
    GetParam().spoil(builder);
    const std::string path = builder.WriteGltf(dir);
    try {
        ModelData::FromFile(path);
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "loaded";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// IndexOutOfRange writes into the index data: with three vertices the last valid index is 2, so 9
// must be refused. NotAnObject is valid JSON, so parsing succeeds and the check of the top-level
// type has to catch it. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFileRefuses,
    ::testing::Values(
        BadModel{"MissingBuffer", [](GltfBuilder& b) { b.document["buffers"][0]["uri"] = "gone.bin"; },
                 "gone.bin"},
        BadModel{"BufferOutsideTheFolder",
                 [](GltfBuilder& b) {
                     // The expected reason is the location of the buffer, not that it is missing.
                     b.outside = true;
                     b.document["buffers"][0]["uri"] = "../bed.bin";
                 },
                 "outside the model's folder"},
        BadModel{"TruncatedBuffer",
                 [](GltfBuilder& b) {
                     // The declared length is cut along with the bytes, so the two agree and the
                     // error has to come from data that reaches past byte 40.
                     b.buffer.resize(40);
                     b.document["buffers"][0]["byteLength"] = 40;
                 },
                 "outside buffer"},
        BadModel{"IndexOutOfRange", [](GltfBuilder& b) { b.buffer[72] = 9; }, "index 9 out of range"},
        BadModel{"AccessorLongerThanItsView",
                 [](GltfBuilder& b) { b.document["accessors"][0]["count"] = 4000000; }, "do not fit"},
        BadModel{"NodeCycle",
                 [](GltfBuilder& b) {
                     // Nodes 0 and 1 are now each other's child. The scene lists no roots, so a
                     // walk from the roots would not meet the cycle, and each node still has one
                     // parent, so that check does not catch it either.
                     b.document["nodes"][1]["children"] = {0};
                     b.document["scenes"][0]["nodes"] = Json::array();
                 },
                 "cycle"},
        BadModel{"TwoParents",
                 [](GltfBuilder& b) {
                     // Node 1 is already a child of node 0, and the new node claims it too.
                     b.document["nodes"].push_back({{"name", "Other"}, {"children", {1}}});
                 },
                 "more than one parent"},
        BadModel{"NotFinite",
                 [](GltfBuilder& b) {
                     const float nan = std::numeric_limits<float>::quiet_NaN();
                     std::memcpy(b.buffer.data(), &nan, 4);
                 },
                 "not finite"},
        BadModel{"Draco",
                 [](GltfBuilder& b) {
                     // A required extension is one the model cannot be read without, so ignoring
                     // it is not an option.
                     b.document["extensionsRequired"] = {"KHR_draco_mesh_compression"};
                     b.document["extensionsUsed"] = {"KHR_draco_mesh_compression"};
                 },
                 "Draco"},
        BadModel{"NoSuchMesh", [](GltfBuilder& b) { b.document["nodes"][1]["mesh"] = 5; }, "no mesh 5"},
        BadModel{"NotAnObject", [](GltfBuilder& b) { b.document = Json::parse("\"hello\""); },
                 "not a JSON object"},
        BadModel{"Lines", [](GltfBuilder& b) { b.document["meshes"][0]["primitives"][0]["mode"] = 1; },
                 "only triangle"}),
    [](const ::testing::TestParamInfo<BadModel>& info) { return info.param.name; });

TEST(ModelFileTest, RefusesHugeCountsAndImagesBeforeDecodingThem) {
    TempAssetDir dir;
    GltfBuilder builder;
    ModelLimits limits;
    // The model has three vertices, one more than this limit.
    limits.maxVertices = 2;
    EXPECT_THROW(ModelData::FromFile(builder.WriteGltf(dir), limits), std::runtime_error);

    // A PNG header claiming 10000 x 10000 pixels is refused from its header alone.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes; without it nothing would be
    // appended.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // 0x2710 is 10000, for both width and height. That makes 100000000 pixels, above the default
    // limit of 67108864.
    const char size[] = {0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10, 8, 6, 0, 0, 0};
    png.append(size, sizeof size);
    png += std::string(4, '\0');
    try {
        Texture::FromMemory("bomb", reinterpret_cast<const unsigned char*>(png.data()), png.size());
        FAIL() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("10000x10000"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace tavrel
