/*
 * Gives each renderer a material it can change alone, copying a shared one when material() first
 * asks for write access, and registers the component's fields. The constructor and
 * set_sharedMaterial both leave material_ non-null, which the accessors rely on when they
 * dereference it unchecked.
 */
#include "platform/render/Renderer.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/DrawList.h"

namespace tavrel {

Renderer::Renderer() : material_(std::make_shared<Material>()) {}

Material& Renderer::material() {
    // The copy is made even if the caller only reads; from then on, changes to the shared material
    // no longer reach this renderer.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> shared) {
    // Must be set before `shared` is moved from below, as a moved-from pointer is null.
    ownsMaterial_ = shared == nullptr;
    material_ = shared ? std::move(shared) : std::make_shared<Material>();
}

// The material accessors go through the non-const material(), so reaching color or texture by one
// of them also detaches the renderer from a shared material.
TAVREL_REGISTER(Renderer) {
    registry.Enum<MeshKind>("MeshKind", {{"box", MeshKind::box},
                                         {"sphere", MeshKind::sphere},
                                         {"cylinder", MeshKind::cylinder},
                                         {"capsule", MeshKind::capsule},
                                         {"plane", MeshKind::plane},
                                         {"quad", MeshKind::quad}});
    // The material's fields live in the material instance rather than in Renderer, out of a member
    // pointer's reach, so they are declared with accessors.
    registry.Component<Renderer>("Renderer")
        .With(DrawHooks{.collect = &CollectRenderer})
        .Summary("Draws a box, sphere, cylinder, capsule, plane or quad with its own material")
        .TAVREL_FIELD(mesh)
        .TAVREL_FIELD(size)
        .Method("set_color", &Renderer::set_color)
        .Method("set_texture", &Renderer::set_texture)
        .NamedField("color", [](Renderer& r) -> Color& { return r.material().color; })
        .NamedField("doubleSided", [](Renderer& r) -> bool& { return r.material().doubleSided; })
        .NamedField("unlit", [](Renderer& r) -> bool& { return r.material().unlit; })
        .NamedField("texture", [](Renderer& r) -> AssetRef<Texture>& { return r.material().texture; });
}

} // namespace tavrel
