/*
 * Turns a loaded glTF model into scene objects. Build starts at each root and BuildNode recurses
 * through the children, creating one object per node, while Dress gives each primitive's Renderer
 * its mesh and material. Meshes come from a cache for the whole process, so placing a model again
 * adds objects but no vertex data.
 */
#include "platform/render/Model.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tavrel {
namespace {

std::shared_ptr<const MeshData> MeshOf(const ModelPrimitive& primitive) {
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices.resize(primitive.positions.size());
    for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
        auto& vertex = mesh->vertices[i];
        vertex.position = primitive.positions[i];
        // Normals are read without a check, so a primitive must carry one per position; only uvs
        // may be missing, and then become 0.
        vertex.normal = primitive.normals[i];
        vertex.uv = primitive.uvs.empty() ? Vector2(0) : primitive.uvs[i];
    }
    mesh->indices = primitive.indices;
    mesh->boundsMin = primitive.boundsMin;
    mesh->boundsMax = primitive.boundsMax;
    return mesh;
}

// Five beds placing one model share its meshes. Models stay in the asset cache for the life of the
// process, so their addresses are never reused.
const std::vector<std::vector<std::shared_ptr<const MeshData>>>& MeshesOf(const ModelData& model) {
    static std::unordered_map<const ModelData*, std::vector<std::vector<std::shared_ptr<const MeshData>>>>
        cache;
    // try_emplace reports whether the model is new, so its meshes are converted once. The result
    // is indexed as [mesh][primitive], in the model's own order, which BuildNode relies on.
    auto [found, added] = cache.try_emplace(&model);
    if (added)
        for (const auto& mesh : model.meshes) {
            auto& primitives = found->second.emplace_back();
            for (const auto& primitive : mesh.primitives)
                primitives.push_back(MeshOf(primitive));
        }
    return found->second;
}

// glTF colour factors are linear; the renderer's colours are written as they show.
Color ShownColor(const Color& linear) {
    // Linear 0.5 becomes about 0.73. Clamping keeps pow away from negative input, and alpha is
    // passed on unchanged because it is coverage, not light.
    const auto encode = [](float c) { return std::pow(std::clamp(c, 0.0f, 1.0f), 1.0f / 2.2f); };
    return {encode(linear.x), encode(linear.y), encode(linear.z), linear.w};
}

void Dress(Renderer& renderer, const ModelData& model, const ModelPrimitive& primitive,
           const std::shared_ptr<const MeshData>& mesh) {
    renderer.set_customMesh(mesh);
    // A negative index means no material: the Renderer keeps its own settings.
    if (primitive.material < 0) return;
    const ModelMaterial& source = model.materials[primitive.material];
    Material& material = renderer.material();
    material.color = ShownColor(source.baseColor);
    // glTF ignores alpha in opaque mode, whereas here an alpha below 1 would draw see-through.
    if (source.alphaMode == ModelAlphaMode::opaque) material.color.w = 1;
    if (source.baseColorTexture)
        material.texture = AssetRef<Texture>(source.baseColorTexture->name, source.baseColorTexture);
    material.doubleSided = source.doubleSided;
    material.unlit = source.unlit;
}

void BuildNode(const ModelData& model, int index, GameObject& parent) {
    const ModelNode& node = model.nodes[index];
    GameObject& object = parent.scene().CreateGameObject(node.name, &parent);
    Transform& transform = object.transform();
    // The pose is local to the parent object, so nested nodes combine down the hierarchy.
    transform.set_localPosition(node.position);
    transform.set_localRotation(node.rotation);
    transform.set_localScale(node.scale);
    if (node.mesh >= 0) {
        const auto& meshes = MeshesOf(model)[node.mesh];
        const auto& primitives = model.meshes[node.mesh].primitives;
        for (std::size_t p = 0; p < primitives.size(); ++p) {
            // Further primitives sit on children with no pose set here, since the node's pose
            // already reaches them through `object`.
            GameObject& holder =
                p == 0 ? object : parent.scene().CreateGameObject("Primitive " + std::to_string(p), &object);
            Dress(holder.AddComponent<Renderer>(), model, primitives[p], meshes[p]);
        }
    }
    for (const int child : node.children)
        BuildNode(model, child, object);
}

} // namespace

void Model::Build() {
    if (!asset) return;
    for (const int root : asset->roots)
        BuildNode(*asset, root, gameObject());
}

TAVREL_REGISTER(Model) {
    // Construct runs Build during loading, after `asset` has been read; without an asset Build
    // adds nothing.
    registry.Component<Model>("Model")
        .Summary("Places a glTF model's nodes as child objects with renderers, when the scene loads")
        .TAVREL_FIELD(asset)
        .Construct([](Model& model, ReadContext&) { model.Build(); });
}

} // namespace tavrel
