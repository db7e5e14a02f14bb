/*
 * Copies an object's subtree in three passes over the original: check that every component can be
 * created, build the structure with default fields, then copy the field values. The last two
 * passes share a map from each original object, transform and component to its counterpart, which
 * is used to redirect references. The map has to be complete before the first field is copied,
 * because a field may refer to an object that comes later in the tree.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/reflect/EventListValue.h"
#include "platform/reflect/Registry.h"

#include <stdexcept>
#include <unordered_map>

namespace tavrel {

namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

// Walks the whole subtree before anything is created, so a throw leaves the scene as it was.
// CopyStructure and CopyFields rely on this and use the type they look up without a null check.
void CheckCopyable(const GameObject& object) {
    for (auto& component : object.components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;
        const TypeInfo* type = Registry::Instance().FindByType(typeid(*component));
        if (!type || !type->create)
            throw std::invalid_argument("Instantiate: " + component->Describe() + " is not a registered component");
    }
    for (auto& child : object.children())
        CheckCopyable(*child);
}

// Builds the copy's objects and components (fields still default) under an inactive root, so no
// component wakes before its values are in place.
void CopyStructure(const GameObject& original, GameObject& copy, ObjectMap& map) {
    map[&original] = &copy;
    map[&original.transform()] = &copy.transform();
    copy.set_tag(original.tag());
    copy.set_layer(original.layer());
    copy.transform().set_localPosition(original.transform().localPosition());
    copy.transform().set_localRotation(original.transform().localRotation());
    copy.transform().set_localScale(original.transform().localScale());
    for (auto& component : original.components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;
        const TypeInfo* type = Registry::Instance().FindByType(typeid(*component));
        // Adding in the original's order keeps the component indexes equal, which the template
        // overload in the header uses to find its result.
        Component& made = copy.AddComponent(type->create());
        map[component.get()] = &made;
    }
    for (auto& child : original.children()) {
        GameObject& childCopy = copy.scene().CreateGameObject(child->name(), &copy);
        childCopy.SetActive(child->activeSelf());
        CopyStructure(*child, childCopy, map);
    }
}

// Recurses through lists and records down to the references they hold. A null target, or one
// outside the subtree, is not in the map and stays unchanged.
void Remap(const ValueType& type, void* value, const ObjectMap& map) {
    if (auto* ref = dynamic_cast<const RefValueBase*>(&type)) {
        if (auto found = map.find(ref->Target(value)); found != map.end()) ref->Retarget(value, found->second);
    } else if (dynamic_cast<const ValueTraits<EventList>*>(&type)) {
        static_cast<EventList*>(value)->RetargetPersistentCalls([&map](Object* target) {
            auto found = map.find(target);
            return found == map.end() ? target : found->second;
        });
    } else if (const ValueType* element = type.Element()) {
        const std::size_t count = type.Count(value);
        for (std::size_t i = 0; i < count; ++i)
            Remap(*element, type.At(value, i), map);
    } else if (const TypeInfo* record = type.Record()) {
        for (const FieldInfo* field : record->AllFields())
            Remap(*field->type, field->Address(value), map);
    }
}

void CopyFields(const GameObject& original, const ObjectMap& map) {
    for (auto& component : original.components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;
        auto* made = static_cast<Component*>(map.at(component.get()));
        const TypeInfo* type = Registry::Instance().FindByType(typeid(*component));
        for (const FieldInfo* field : type->AllFields()) {
            if (!field->copy) continue;
            // The value just copied may still refer into the original's subtree until Remap has
            // rewritten it in place.
            field->copy(made, component.get());
            Remap(*field->type, field->Address(made), map);
        }
        made->set_enabled(component->enabled());
    }
    for (auto& child : original.children())
        CopyFields(*child, map);
}

} // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    CheckCopyable(original);
    Scene& scene = original.scene();
    GameObject& copy = scene.CreateGameObject(original.name(), parent);
    // Must come before the structure is built; the original's own flag is put back last, once all
    // fields are set.
    copy.SetActive(false);
    ObjectMap map;
    CopyStructure(original, copy, map);
    CopyFields(original, map);
    copy.SetActive(original.activeSelf());
    return copy;
}

} // namespace tavrel
