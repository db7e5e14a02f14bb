#pragma once
// Owns the objects of one scene, their per-phase call lists, its scheduler and its systems, and runs
// the lifecycle. Structural changes made while a phase walks its list (activation, new or destroyed
// components) take effect from the next phase; destruction waits for the end of the frame.
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Scheduler.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tavrel {

class Runtime;

struct SceneSettings {
    float fixedDeltaTime = 0.02f;
};

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneSettings& settings() { return settings_; }
    Scheduler& scheduler() { return scheduler_; }
    // The runtime that runs this scene; a scene not yet handed to one has none (logic_error).
    Runtime& runtime() const;
    bool hasRuntime() const { return runtime_ != nullptr; }
    void AttachRuntime(Runtime& runtime);

    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "Root/Child/Leaf" from the roots; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // First object of that name, depth first (active ones only unless asked).
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    template <class T> T& System();
    template <class T> T* FindSystem() const;

    // Awake and OnEnable for everything active, in scene order; afterwards changes run the lifecycle
    // as they happen.
    void Begin();
    bool live() const { return live_; }

    // Frame phases, driven by the frame loop.
    void RunFixedUpdate();
    void RunSystemsFixedStep();
    void RunStarts();
    void RunUpdate();
    void RunTweens();
    void RunAnimate();
    void RunLateUpdate();
    void RunRender();
    void BroadcastFocus(bool hasFocus);
    void FlushDestroyed();

    // Lifecycle plumbing for GameObject and Component.
    void Reparent(GameObject& object, GameObject* newParent);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void PropagateActivation(GameObject& object, bool active);

private:
    void RebuildLists();
    void Collect(GameObject& object);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueStart(Component& component);
    static void RefreshRunnable(Component& component);
    template <class Call> void RunPhase(std::vector<Component*>& list, const char* hook, Call call);
    void TearDown(GameObject& object, bool active);
    void TearDown(Component& component, bool active);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    SceneSystem* FindSystem(std::type_index type) const;

    std::string name_;
    Runtime* runtime_ = nullptr;
    SceneSettings settings_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<Component*> update_, lateUpdate_, fixedUpdate_, focus_;
    std::vector<Component*> pendingStarts_;
    std::vector<Object*> destroyQueue_;
    bool listsDirty_ = true;
    bool live_ = false;
    bool tearingDown_ = false;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto& root : roots_)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& root : roots_)
        root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class T> T& Scene::System() {
    if (auto* found = FindSystem(typeid(T))) return static_cast<T&>(*found);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    systems_.emplace_back(typeid(T), std::move(system));
    return ref;
}

template <class T> T* Scene::FindSystem() const {
    return static_cast<T*>(FindSystem(typeid(T)));
}

} // namespace tavrel
