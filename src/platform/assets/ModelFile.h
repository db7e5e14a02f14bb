#pragma once
// A glTF 2.0 model (`.gltf` with its buffers and images beside it, or one `.glb`) decoded into plain
// data: the node tree with each node's local pose, triangle meshes with normals, UVs and tangents,
// and metallic-roughness materials with their textures. Everything is checked while it is read, so
// what comes out can be drawn without further checks: a file that is truncated, points outside its
// buffers, refers to a missing node or mesh, loops its node tree, holds non-finite numbers, needs an
// extension we do not decode (Draco, KTX) or decodes to more than the limits allow is refused with
// the file and the reason. Buffers and images may only come from the model's own folder.
#include "platform/assets/Asset.h"
#include "platform/assets/Texture.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrel {

struct ModelLimits {
    std::size_t maxFileBytes = 256u << 20; // the .glb or .gltf and every buffer it names
    std::size_t maxVertices = 4u << 20;    // all primitives together
    std::size_t maxIndices = 12u << 20;    // all primitives together
    std::size_t maxNodes = 100000;
    // Images inside a model are held to the textures' limits (DecodeLimits).
};

struct ModelPrimitive {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;       // one per position (made flat when the file has none)
    std::vector<Vector2> uvs;           // empty when the file has none
    std::vector<Vector4> tangents;      // xyz and handedness; empty when the file has none
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise in front
    int material = -1;                  // index into ModelData::materials, -1: the default material
    Vector3 boundsMin{0}, boundsMax{0};
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

enum class ModelAlphaMode { opaque, mask, blend };

struct ModelMaterial {
    std::string name;
    Color baseColor{1, 1, 1, 1}; // linear
    float metallic = 1;
    float roughness = 1;
    Vector3 emissive{0, 0, 0};
    ModelAlphaMode alphaMode = ModelAlphaMode::opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    bool unlit = false; // KHR_materials_unlit
    float normalScale = 1;
    float occlusionStrength = 1;
    // Decoded images; colour ones (base colour, emissive) hold sRGB values as stored.
    std::shared_ptr<const Texture> baseColorTexture, metallicRoughnessTexture, normalTexture,
        occlusionTexture, emissiveTexture;
};

struct ModelNode {
    std::string name; // unique among its siblings (a file's unnamed or repeated names get "#n")
    int parent = -1;
    std::vector<int> children;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    int mesh = -1; // index into ModelData::meshes
};

struct ModelData {
    std::string name; // file name without folder and extension
    std::vector<ModelNode> nodes;
    std::vector<int> roots; // the default scene's root nodes, in file order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;

    // Throws std::runtime_error naming the file and what is wrong with it.
    static std::shared_ptr<const ModelData> FromFile(const std::string& path, const ModelLimits& limits = {});
};

template <> struct AssetLoader<ModelData> {
    static constexpr const char* kKind = "model";
    static std::shared_ptr<const ModelData> Load(const std::string& fullPath) {
        return ModelData::FromFile(fullPath);
    }
};

} // namespace tavrel
