#pragma once
// Draws a simple mesh with a material. Each renderer owns its material instance, so changing one
// renderer's colour (a fade, a highlight) never changes another's, even when both started from one
// shared material.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

#include <memory>

namespace tavrel {

enum class MeshKind { box = 0, sphere = 1, cylinder = 2, capsule = 3, plane = 4, quad = 5 };

class Renderer : public Component {
public:
    Renderer();

    MeshKind mesh = MeshKind::box;
    Vector3 size{1, 1, 1}; // metres, before the object's scale

    // This renderer's own material. After set_sharedMaterial the first call copies the shared
    // material, and later changes stay on this renderer.
    Material& material();
    const Material& material() const { return *material_; }
    // The material as assigned: the shared one until material() has made a copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Draws with `shared` (null: a fresh white material); changes to it show on every renderer
    // that shares it until one of them calls material().
    void set_sharedMaterial(std::shared_ptr<Material> shared);

    // Shortcuts to material().
    Color color() const { return material_->color; }
    void set_color(Color color) { material().color = color; }
    const AssetRef<Texture>& texture() const { return material_->texture; }
    void set_texture(AssetRef<Texture> texture) { material().texture = std::move(texture); }

    // A mesh of its own (a model's part) drawn instead of `mesh`, still scaled by `size`.
    const std::shared_ptr<const MeshData>& customMesh() const { return customMesh_; }
    void set_customMesh(std::shared_ptr<const MeshData> mesh) { customMesh_ = std::move(mesh); }

    // Drawn this frame: enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<const MeshData> customMesh_;
    bool ownsMaterial_ = true;
};

} // namespace tavrel
