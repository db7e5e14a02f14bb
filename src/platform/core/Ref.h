#pragma once
// Weak handles between objects and components. A handle reads as empty once its target is destroyed;
// using an empty handle throws MissingReferenceError naming the type and the object path.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tavrel {

class Object;

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shared between an object and every handle to it; the object clears it when it dies.
struct LifeToken {
    Object* target = nullptr;
    std::string description; // "Type at path", kept for the error after the target is gone
};

std::string DemangledTypeName(const std::type_info& type);

// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // "Type at path" for messages.
    virtual std::string Describe() const = 0;
    const std::shared_ptr<LifeToken>& Token();
    // Empties every handle to this object; the runtime calls it just before destruction, while
    // Describe() still works.
    void Retire();

private:
    std::shared_ptr<LifeToken> token_;
};

[[noreturn]] void ThrowMissingReference(const std::type_info& expected, const LifeToken* token);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) token_ = static_cast<Object*>(target)->Token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : token_(other.token()) {}

    // The target, or nullptr when unset or destroyed.
    T* get() const { return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Required(); }
    T& operator*() const { return Required(); }
    T& Required() const {
        T* target = get();
        if (!target) ThrowMissingReference(typeid(T), token_.get());
        return *target;
    }
    // True when the handle was set to an object that has since been destroyed.
    bool IsDestroyed() const { return token_ && !token_->target; }
    void reset() { token_.reset(); }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LifeToken> token_;
};

} // namespace tavrel
