#pragma once
// The fixed cuts of the patient-positioning training. Each darkens the view with the camera's two
// faders, swaps which posture of the patient (and which later checkpoints) is shown while the view
// is dark, and lightens it again. Calls do not cancel each other: two cuts started together both run.
#include "platform/core/Component.h"
#include "session/SceneFader.h"
#include "session/SceneFaderIN.h"

namespace tavrel {

class Camera;

class Teleport_System : public Component {
public:
    Ref<Camera> Kamera;
    Ref<SceneFader> Odtemnit;   // lightens; taken from Kamera when this component wakes
    Ref<SceneFaderIN> Zatemnit; // darkens; taken from Kamera when this component wakes
    Ref<GameObject> Premisteni1;
    Ref<GameObject> Premisteni2;
    // The patient's postures.
    Ref<GameObject> PravyBok;     // on the right side
    Ref<GameObject> NaZadaZprava; // on the back, turned from the right
    Ref<GameObject> Levybok;      // on the left side
    Ref<GameObject> NaZadaZleva;  // on the back, turned from the left
    Ref<GameObject> Dosedu;       // sitting up
    // Checkpoints of later tasks.
    Ref<GameObject> Check4_0;
    Ref<GameObject> Check5_0;
    Ref<GameObject> Check4_1;
    Ref<GameObject> Check4_2;
    Ref<GameObject> Check5_2;

    void Presun1();
    void Presun1_1();
    void Presun2();
    void Presun3();
    void Presun4();
    void Presun5();
    void Presun6();

    void Awake() override;

private:
    void Begin(std::size_t cut);
    Routine RunCut(std::size_t cut);
};

} // namespace tavrel
