/*
 * Creates a scene object with its Transform in place, and reports activity changes and further
 * components to the scene the object belongs to.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace tavrel {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    // Attached directly, not through AddComponent, so the scene gets no OnComponentAdded call for
    // it.
    auto transform = ComponentFactory::Create<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent; under an inactive one, SetActive(true) sets the
    // flag but passes on false.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    scene_->PropagateActivation(*this, active && parentActive);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

std::string GameObject::Describe() const {
    return "GameObject " + path();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves the pointer null.
    Component& ref = *component;
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(ref);
    return ref;
}

} // namespace tavrel
