#include "interaction/Teleport_System.h"

#include "platform/core/Routine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace tavrel {

namespace {
constexpr float kShortPause = 1.0f;
constexpr float kLongPause = 2.5f;
constexpr float kDarkening = 2.0f; // the darkening fader needs 0.1 s + its fade to cover the view
constexpr float kDark = 1.0f;      // time in the dark after the swap
using T = Teleport_System;

// One object switched while the view is dark.
struct Change {
    Ref<GameObject> T::*object;
    bool active;
};
struct Cut {
    const char* routine;
    float firstPause;            // seconds before the view starts to darken
    std::vector<Change> changes; // in order
};

// Read in order, the postures form one chain: right side, back, left side, back, sitting.
const std::vector<Cut>& Cuts() {
    static const std::vector<Cut> cuts = {
        {"Teleport1", kShortPause, {{&T::Check4_0, true}, {&T::Check5_0, true}}},
        {"Teleport1_1", kLongPause, {{&T::PravyBok, false}, {&T::NaZadaZprava, true}}},
        {"Teleport2", kShortPause, {{&T::Check4_1, true}}},
        {"Teleport3", kLongPause, {{&T::NaZadaZprava, false}, {&T::Levybok, true}}},
        {"Teleport4", kLongPause, {{&T::Levybok, false}, {&T::NaZadaZleva, true}}},
        {"Teleport5", kShortPause, {{&T::Check4_2, true}, {&T::Check5_2, true}}},
        {"Teleport6", kLongPause, {{&T::NaZadaZleva, false}, {&T::Dosedu, true}}},
    };
    return cuts;
}
} // namespace

void Teleport_System::Awake() {
    if (Camera* camera = Kamera.get()) {
        Odtemnit = camera->GetComponent<SceneFader>();
        Zatemnit = camera->GetComponent<SceneFaderIN>();
    }
}

void Teleport_System::Begin(std::size_t index) {
    StartRoutine(RunCut(index), Cuts()[index].routine);
}

Routine Teleport_System::RunCut(std::size_t index) {
    const Cut& cut = Cuts()[index];
    // A fader starts its fade when switched on, so both are switched off first to re-arm them.
    Odtemnit->set_enabled(false);
    Zatemnit->set_enabled(false);
    co_await WaitForSeconds{cut.firstPause};
    Zatemnit->set_enabled(true);
    co_await WaitForSeconds{kDarkening};
    for (const Change& change : cut.changes)
        (this->*change.object)->SetActive(change.active);
    co_await WaitForSeconds{kDark};
    Odtemnit->set_enabled(true);
}

void Teleport_System::Presun1() {
    Begin(0);
}
void Teleport_System::Presun1_1() {
    Begin(1);
}
void Teleport_System::Presun2() {
    Begin(2);
}
void Teleport_System::Presun3() {
    Begin(3);
}
void Teleport_System::Presun4() {
    Begin(4);
}
void Teleport_System::Presun5() {
    Begin(5);
}
void Teleport_System::Presun6() {
    Begin(6);
}

TAVREL_REGISTER(Teleport_System) {
    registry.Component<Teleport_System>("Teleport_System")
        .Summary("Fader-covered cuts that swap the patient's postures and checkpoints")
        .TAVREL_FIELD(Kamera)
        .TAVREL_FIELD(Odtemnit)
        .TAVREL_FIELD(Zatemnit)
        .TAVREL_FIELD(Premisteni1)
        .TAVREL_FIELD(Premisteni2)
        .TAVREL_FIELD(PravyBok)
        .TAVREL_FIELD(NaZadaZprava)
        .TAVREL_FIELD(Levybok)
        .TAVREL_FIELD(NaZadaZleva)
        .TAVREL_FIELD(Dosedu)
        .TAVREL_FIELD(Check4_0)
        .TAVREL_FIELD(Check5_0)
        .TAVREL_FIELD(Check4_1)
        .TAVREL_FIELD(Check4_2)
        .TAVREL_FIELD(Check5_2)
        .Method("Presun1", &T::Presun1)
        .Method("Presun1_1", &T::Presun1_1)
        .Method("Presun2", &T::Presun2)
        .Method("Presun3", &T::Presun3)
        .Method("Presun4", &T::Presun4)
        .Method("Presun5", &T::Presun5)
        .Method("Presun6", &T::Presun6);
}

} // namespace tavrel
