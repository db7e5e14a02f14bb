#pragma once
#include "platform/core/Component.h"

#include <memory>

namespace tavrel {

// Creates components with their hook mask; the only way components come to be.
class ComponentFactory {
public:
    template <class T, class... Args> static std::unique_ptr<T> Create(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->hooks_ = Component::HookMaskOf<T>();
        return component;
    }
};

} // namespace tavrel
