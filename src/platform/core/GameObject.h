/*
 * Holds the node of the scene tree together with its typed component lookups, which are templates
 * and so have their bodies here. Lookups test components with dynamic_cast, so asking for a base
 * type also finds derived ones, and they hand out raw pointers that the object goes on owning.
 * Searches down the tree share one recursive walk, and the search up follows the parent links. The
 * component headers come after the class because the template bodies need them, while the class
 * itself makes do with forward declarations.
 */
#pragma once
// A scene object: name, tag, layer, active flag, one Transform and a list of components. Children
// are owned by their parent; root objects by the scene.
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Follows the ancestors too: the object's own flag can be true while this is false.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable (and a first Awake) through the subtree whose activity changes.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;
    // "Root/Child/Leaf".
    std::string path() const;
    std::string Describe() const override;
    bool destroying() const { return destroying_; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    // These two reach the parent link, the child list and the hierarchy flags, which have no
    // public setters.
    friend class Scene;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    // Points into components_, which owns it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Declared last, so destroyed first: an object's components go before its children do.
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace tavrel

#include "platform/core/Component.h"
#include "platform/core/ComponentFactory.h"

namespace tavrel {

// The cast needs no check, since the reference is to the T just created.
template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(ComponentFactory::Create<T>(std::forward<Args>(args)...)));
}

// The first match in the order of adding wins.
template <class T> T* GameObject::GetComponent() const {
    for (auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object ends the walk for its whole subtree.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    for (auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // Relies on out being empty at the start of a first-only search, as GetComponentInChildren
        // makes sure.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

// Appends to out without clearing it, so the results of several searches can be gathered in one
// vector.
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(out, includeInactive, false);
}

// Starts at this object itself and pays no attention to active flags.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (auto* found = object->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace tavrel
