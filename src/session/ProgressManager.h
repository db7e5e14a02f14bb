#pragma once
// Leads the trainee through the steps of a training session. Each step's voice instruction plays
// with the fingertips and the step's objects untouchable; when it ends they come on, and the step
// completes once all its conditions are met (True). After the last step a closing instruction
// plays and, 2 s after it ends, the session is reported finished. A finished step's objects are
// switched off, so only the current step's can report. Losing focus reports it at once,
// finished or not.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "session/Progress.h"
#include "session/RestCommunication.h"

#include <vector>

namespace tavrel {

class ProgressManager : public Component {
public:
    // Colliders on the fingertips: left index, right index, left thumb, right thumb.
    Ref<Collider> IndexLGO;
    Ref<Collider> IndexRGO;
    Ref<Collider> ThumbL;
    Ref<Collider> ThumbR;
    // The object whose AudioSource plays the instructions.
    Ref<GameObject> audioGO;
    // The steps, in order; at least one.
    std::vector<Progress> progress;
    // The closing instruction.
    AssetRef<AudioClip> finalClip;
    // Fires when the last step is done.
    EventList endEvent;
    // The object carrying the RestCommunication.
    Ref<GameObject> GM;
    // Playing time reported in the score, in seconds; nothing advances it. Default 0.
    float AppTime = 0.0f;
    // Quit when there is no launch configuration. Default false.
    bool productionBuild = false;
    // Losing focus ends and reports the session. Default true.
    bool controllingEnd = true;

    // Found before the first frame.
    Ref<AudioSource> audioSource;
    Ref<RestCommunication> RestComun;
    Ref<Collider> IndexLCol;
    Ref<Collider> IndexRCol;
    Ref<Collider> ThumbRCol;
    Ref<Collider> ThumbLCol;
    // The current step; equal to the number of steps once all are done.
    int index = 0;
    // Set when an instruction starts; cleared once its end has been handled.
    bool audioPlayed = true;
    // Set when the last step is done.
    bool konec = false;

    // Marks condition `progressIndex` of the current step as met and checks the step. Out of range,
    // or after the last step, it changes nothing.
    void True(int progressIndex);
    // Completes the current step when all its conditions are met.
    void CheckBools();
    // Starts step `proIndex`: fingers and that step's colliders off, its instruction playing.
    void playNext(int proIndex);
    // Closes the list: the closing instruction plays, endEvent fires, konec is set.
    void EndApp();
    // Reports the finished session without waiting, then marks it finished.
    void ApplicationEnd();
    void vypnoutPrsty();
    void zapnoutPrsty();
    // Waits 2 s, then ApplicationEnd.
    Routine konecApp();

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void SetColliders(bool on);
    static void SetStepColliders(const Progress& step, bool on);
    TileGameScore& FillScore();
    bool HasCurrentStep() const;

    bool ready_ = false;      // Start got as far as playing the first instruction
    bool firingStep_ = false; // inside a step's event
};

} // namespace tavrel
