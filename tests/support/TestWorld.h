/*
 * Gives a test a runtime it steps by hand: objects are created in the world's scene, Frames runs
 * the frames, and the log or a journal tells what happened. Probes sharing one journal append to
 * it in call order, so a test can check the order of hooks across several objects.
 */
#pragma once
// A runtime with an empty scene, silenced log capture and a probe component that records hooks.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrel::test {

class TestWorld {
public:
    explicit TestWorld(double fps = 60.0) : runtime(fps) {
        runtime.SetScene(std::make_unique<Scene>("Test"));
    }
    Scene& scene() { return runtime.scene(); }
    GameObject& Create(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.RunFrame();
    }
    bool Logged(std::string_view text) const { return log.Contains(text); }

    // Declared before the runtime, so it is built first and destroyed last, and is in place while
    // the runtime starts up and shuts down.
    ScopedLogCapture log;
    Runtime runtime;
};

// Records "<label>.<Hook>" into a shared journal.
class Probe : public Component {
public:
    // Only the journal's address is kept, so the journal must outlive each probe that may still
    // record, OnDestroy included.
    Probe(std::vector<std::string>& journal, std::string label)
        : journal(&journal), label(std::move(label)) {}
    std::vector<std::string>* journal;
    std::string label;
    void Record(const std::string& hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

inline Probe& AddProbe(GameObject& object, std::vector<std::string>& journal, std::string label) {
    return object.AddComponent<Probe>(journal, std::move(label));
}

} // namespace tavrel::test
