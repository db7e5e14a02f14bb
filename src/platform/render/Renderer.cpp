#include "platform/render/Renderer.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

Renderer::Renderer() : material_(std::make_shared<Material>()) {}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> shared) {
    ownsMaterial_ = shared == nullptr;
    material_ = shared ? std::move(shared) : std::make_shared<Material>();
}

TAVREL_REGISTER(Renderer) {
    registry.Enum<MeshKind>("MeshKind", {{"box", MeshKind::box},
                                         {"sphere", MeshKind::sphere},
                                         {"cylinder", MeshKind::cylinder},
                                         {"capsule", MeshKind::capsule},
                                         {"plane", MeshKind::plane},
                                         {"quad", MeshKind::quad}});
    // `color` and `texture` live in the material instance rather than in Renderer, which member
    // pointers cannot reach, so those two fields are declared with accessors.
    TypeInfo info{"Renderer", typeid(Renderer), true, typeid(Renderer), {}, {}, {}, {}, {}};
    info.create = [] { return std::unique_ptr<Component>(ComponentFactory::Create<Renderer>()); };
    TypeInfo& added = registry.Add(std::move(info));
    TypeBuilder<Renderer>(added)
        .Summary("Draws a box, sphere, cylinder, capsule, plane or quad with its own material")
        .Field("mesh", &Renderer::mesh)
        .Field("size", &Renderer::size)
        .Method("set_color", &Renderer::set_color)
        .Method("set_texture", &Renderer::set_texture);
    added.fields.push_back({"color", &ValueOf<Color>(), nullptr, [](void* instance) -> void* {
                                return &InstanceAs<Renderer>(instance).material().color;
                            }});
    added.fields.push_back({"doubleSided", &ValueOf<bool>(), nullptr, [](void* instance) -> void* {
                                return &InstanceAs<Renderer>(instance).material().doubleSided;
                            }});
    added.fields.push_back({"unlit", &ValueOf<bool>(), nullptr, [](void* instance) -> void* {
                                return &InstanceAs<Renderer>(instance).material().unlit;
                            }});
    added.fields.push_back({"texture", &ValueOf<AssetRef<Texture>>(), nullptr, [](void* instance) -> void* {
                                return &InstanceAs<Renderer>(instance).material().texture;
                            }});
}

} // namespace tavrel
