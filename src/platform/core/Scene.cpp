/*
 * Owns a tree of objects and drives their components from Awake to OnDestroy. Hooks such as
 * OnEnable run inside the call that caused them, while per-frame hooks run from cached lists that
 * RunPhase rebuilds when listsDirty_ is set. Flags on each component record which hooks it has had
 * and are set before the hook runs. Until Begin makes the scene live, adding or enabling a
 * component runs no hooks. Destroy merely queues; FlushDestroyed runs the final hooks and frees
 * the memory.
 */
#include "platform/core/Scene.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

Scene::Scene(std::string name) : name_(std::move(name)) {
    update_.reserve(256);
    lateUpdate_.reserve(256);
    fixedUpdate_.reserve(256);
}

// OnSceneEnd and the objects' teardown hooks run before the trees are freed, so an OnDestroy may
// still read objects under other roots. Then the scheduler is cleared and the objects are freed;
// the systems go last and outlast the components.
Scene::~Scene() {
    tearingDown_ = true;
    for (auto& entry : systems_)
        Guarded(nullptr, "OnSceneEnd", [&] { entry.second->OnSceneEnd(); });
    for (auto& root : roots_)
        TearDown(*root, live_ && root->activeInHierarchy());
    scheduler_.Clear();
    roots_.clear();
    systems_.clear();
}

Runtime& Scene::runtime() const {
    if (!runtime_) throw std::logic_error("scene '" + name_ + "' is not run by a runtime");
    return *runtime_;
}

void Scene::AttachRuntime(Runtime& runtime) {
    runtime_ = &runtime;
    scheduler_.AttachClock(runtime.clock());
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    listsDirty_ = true;
    return ref;
}

// For "/Rig/Head/Lamp" the leading slash is dropped, "Rig" is matched against the roots and
// "Head/Lamp" is looked up from that root's transform. If that fails, a further root of the same
// name is tried.
GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

namespace {
GameObject* FindByNameIn(GameObject& object, std::string_view name, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (auto& child : object.children())
        if (GameObject* found = FindByNameIn(*child, name, includeInactive)) return found;
    return nullptr;
}
} // namespace

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    for (auto& root : roots_)
        if (GameObject* found = FindByNameIn(*root, name, includeInactive)) return found;
    return nullptr;
}

SceneSystem* Scene::FindSystem(std::type_index type) const {
    for (auto& [key, system] : systems_)
        if (key == type) return system.get();
    return nullptr;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying_) return;
    if (dynamic_cast<Transform*>(&component))
        throw std::invalid_argument("Destroy: a Transform goes only with its object");
    component.destroying_ = true;
    destroyQueue_.push_back(&component);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::Activate(Component& component) {
    // Awake runs even for a disabled component. The flags are set ahead of the hooks, so an Awake
    // that enables its own component gets OnEnable from the nested call and not a second time
    // here. The next test reads enabled_ and activeInHierarchy_ afresh, as Awake may have changed
    // them.
    if (!component.awoken_) {
        component.awoken_ = true;
        Guarded(&component, "Awake", [&] { component.Awake(); });
    }
    if (component.enabled_ && !component.onEnableCalled_ && component.gameObject_->activeInHierarchy_) {
        component.onEnableCalled_ = true;
        Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
        QueueStart(component);
    }
}

void Scene::Deactivate(Component& component) {
    if (component.onEnableCalled_) {
        component.onEnableCalled_ = false;
        Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
    }
}

// Caches three conditions in the one flag RunPhase tests, so code that changes one of them has to
// call this before the next phase.
void Scene::RefreshRunnable(Component& component) {
    component.runnable_ =
        component.started_ && component.enabled_ && component.gameObject_->activeInHierarchy_;
}

void Scene::QueueStart(Component& component) {
    if (component.started_) return;
    if (!(component.hooks_ & kHookStart)) {
        component.started_ = true;
        RefreshRunnable(component);
        return;
    }
    if (std::find(pendingStarts_.begin(), pendingStarts_.end(), &component) == pendingStarts_.end())
        pendingStarts_.push_back(&component);
}

void Scene::Begin() {
    if (live_) return;
    // Set before the walk, so a component added by an Awake is activated through OnComponentAdded.
    // If the walk reaches it again, its flags keep the hooks from repeating. Pointers in `order`
    // outlive a Destroy, which only queues.
    live_ = true;
    // Walk by index: Awake may add objects, which then run their own lifecycle as they are added.
    std::vector<GameObject*> order;
    auto collect = [&](auto&& self, GameObject& object) -> void {
        order.push_back(&object);
        for (auto& child : object.children_)
            self(self, *child);
    };
    for (auto& root : roots_)
        collect(collect, *root);
    for (GameObject* object : order) {
        if (!object->activeInHierarchy_ || object->destroying_) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            Activate(*object->components_[i]);
    }
    listsDirty_ = true;
}

void Scene::OnComponentAdded(Component& component) {
    listsDirty_ = true;
    RefreshRunnable(component);
    if (live_ && component.gameObject_->activeInHierarchy_) Activate(component);
}

void Scene::OnComponentEnabledChanged(Component& component) {
    listsDirty_ = true;
    RefreshRunnable(component);
    if (!live_ || !component.gameObject_->activeInHierarchy_) return;
    if (component.enabled_)
        Activate(component);
    else
        Deactivate(component);
}

void Scene::PropagateActivation(GameObject& object, bool active) {
    if (object.activeInHierarchy_ == active) return;
    object.activeInHierarchy_ = active;
    listsDirty_ = true;
    for (auto& component : object.components_)
        RefreshRunnable(*component);
    if (live_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            if (active) {
                Activate(component);
            } else {
                Deactivate(component);
                component.EndRoutines(true);
            }
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // A child switched off itself is inactive already and stays so. Reading activeInHierarchy_
        // again covers a hook that changed this object: if an OnEnable here turns it off, `active`
        // is true but the children get false and stay inactive.
        if (child.activeSelf_) PropagateActivation(child, active && object.activeInHierarchy_);
    }
}

void Scene::Reparent(GameObject& object, GameObject* newParent) {
    if (object.parent_ == newParent) return;
    // The object is in its new place before activation changes, so hooks see the new parent. In a
    // live scene, moving an active object under an inactive parent runs OnDisable for its enabled
    // components; when the state stays the same, PropagateActivation returns at once and no hook
    // runs.
    auto owned = Detach(object);
    object.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    const bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
    PropagateActivation(object, object.activeSelf_ && parentActive);
    listsDirty_ = true;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    // parent_ has to name the list that owns the object. Ownership passes to the caller, and one
    // that drops the result frees the object.
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

// ---- phases ----------------------------------------------------------------------------------

void Scene::Collect(GameObject& object) {
    // Parents come before children. A component still waiting for its Start is listed too and
    // skipped by RunPhase through runnable_, so a Start needs no rebuild.
    if (!object.activeInHierarchy_) return;
    for (auto& owned : object.components_) {
        Component* component = owned.get();
        if (!component->enabled_) continue;
        const unsigned hooks = component->hooks_;
        if (hooks & kHookUpdate) update_.push_back(component);
        if (hooks & kHookLateUpdate) lateUpdate_.push_back(component);
        if (hooks & kHookFixedUpdate) fixedUpdate_.push_back(component);
        if (hooks & kHookFocus) focus_.push_back(component);
    }
    for (auto& child : object.children_)
        Collect(*child);
}

void Scene::RebuildLists() {
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    focus_.clear();
    for (auto& root : roots_)
        Collect(*root);
    listsDirty_ = false;
}

template <class Call> void Scene::RunPhase(std::vector<Component*>& list, const char* hook, Call call) {
    if (listsDirty_) RebuildLists();
    // Indexes, not iterators: the list is only rebuilt between phases, but a call may read it.
    const std::size_t count = list.size();
    Component* const* items = list.data();
    for (std::size_t i = 0; i < count; ++i) {
        // Components live wherever their objects were allocated; fetching a few ahead hides the misses.
        if (i + 8 < count) __builtin_prefetch(items[i + 8]);
        Component* component = items[i];
        // Read at the moment of the call: a component disabled by an earlier one in this phase is
        // skipped at once, while one enabled now and missing from the list waits for the next
        // rebuild.
        if (!component->runnable_) continue;
        try {
            call(*component);
        } catch (...) {
            ReportException(component, hook, std::current_exception());
        }
    }
}

void Scene::RunFixedUpdate() {
    RunPhase(fixedUpdate_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunPhase(update_, "Update", [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
    RunPhase(lateUpdate_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}
void Scene::BroadcastFocus(bool hasFocus) {
    RunPhase(focus_, "OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Scene::RunStarts() {
    if (pendingStarts_.empty()) return;
    // Starts queued by a Start run in the same pass, as they would before their first Update.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i];
        if (component->started_ || component->destroying_ || !component->isActiveAndEnabled()) continue;
        // Set before the call, so Start runs once even if it throws, or if it disables and enables
        // its own component.
        component->started_ = true;
        RefreshRunnable(*component);
        Guarded(component, "Start", [&] { component->Start(); });
    }
    // Components disabled before their Start keep waiting; they are queued again on enable.
    std::erase_if(pendingStarts_,
                  [](Component* c) { return c->started_ || c->destroying_ || !c->isActiveAndEnabled(); });
}

// Holds the system's pointer rather than a reference into systems_, which a hook that adds a
// system may reallocate; the index loop then reaches the new system in the same pass.
#define TAVREL_RUN_SYSTEMS(hook)                                                                             \
    for (std::size_t i = 0; i < systems_.size(); ++i) {                                                      \
        SceneSystem* system = systems_[i].second.get();                                                      \
        Guarded(nullptr, #hook, [&] { system->hook(); });                                                    \
    }

void Scene::RunSystemsFixedStep() {
    TAVREL_RUN_SYSTEMS(OnFixedStep)
}
void Scene::RunTweens() {
    TAVREL_RUN_SYSTEMS(OnTweens)
}
void Scene::RunAnimate() {
    TAVREL_RUN_SYSTEMS(OnAnimate)
}
void Scene::RunRender() {
    TAVREL_RUN_SYSTEMS(OnRender)
}
#undef TAVREL_RUN_SYSTEMS

// ---- destruction -----------------------------------------------------------------------------

void Scene::TearDown(Component& component, bool active) {
    component.destroying_ = true;
    if (active) Deactivate(component);
    component.EndRoutines(false);
    // A component that never awoke, such as one on an object inactive all along, gets no
    // OnDestroy.
    if (component.awoken_) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
    component.Retire();
}

void Scene::TearDown(GameObject& object, bool active) {
    object.destroying_ = true;
    // Children go before their parent's own components. Their activity is worked out on the way
    // down, since activeInHierarchy_ is left unchanged here.
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        TearDown(*object.children_[i], active && object.children_[i]->activeSelf_);
    // The transform goes last: other components' OnDestroy may still read the pose.
    for (std::size_t i = object.components_.size(); i-- > 0;)
        TearDown(*object.components_[i], active);
    object.Retire();
}

void Scene::FlushDestroyed() {
    // Teardown hooks may call Destroy again. The swap keeps the queue being read apart from the
    // one being filled, and the loop goes on until a round adds nothing.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        // Decide everything before anything is freed: an item inside a subtree that goes anyway
        // is left to that subtree.
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Object* item : queue) {
            if (auto* object = dynamic_cast<GameObject*>(item))
                objects.push_back(object);
            else
                components.push_back(static_cast<Component*>(item));
        }
        // With A, its child B and a component on B all queued, the component is dropped because B
        // is going and B because A is, leaving A's teardown to reach both. Objects are tested from
        // their parent up, as each queued object carries the flag itself and would drop out.
        auto insideQueued = [](const GameObject* object) {
            for (const GameObject* p = object; p; p = p->parent_)
                if (p->destroying_) return true;
            return false;
        };
        std::erase_if(components, [&](Component* c) { return insideQueued(c->gameObject_); });
        std::erase_if(objects, [&](GameObject* o) { return o->parent_ && insideQueued(o->parent_); });

        for (Component* component : components)
            TearDown(*component, live_ && component->gameObject_->activeInHierarchy_);
        for (GameObject* object : objects)
            TearDown(*object, live_ && object->activeInHierarchy_);
        // These raw pointers must go before the memory does, or the next RunStarts would read
        // freed components.
        std::erase_if(pendingStarts_, [](Component* c) { return c->destroying_; });

        // Freeing waits until every teardown of this round has run, so the hooks could still reach
        // each other's objects. Below, Detach's discarded result is what frees an object.
        for (Component* component : components)
            std::erase_if(component->gameObject_->components_, [&](auto& c) { return c.get() == component; });
        for (GameObject* object : objects)
            Detach(*object);
        listsDirty_ = true;
    }
}

} // namespace tavrel
