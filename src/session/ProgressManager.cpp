#include "session/ProgressManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/BoolListValue.h"
#include "platform/reflect/Reflect.h"
#include "session/GlobalsManager.h"
#include "session/RoundTripTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace tavrel {

namespace {

// Shortest text that reads back as the same number, without a forced fraction: 0, 12.5, 13.
std::string DefaultNumberText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

Ref<Collider> FirstColliderOn(const Ref<Collider>& collider) {
    return Ref<Collider>(collider->gameObject().GetComponent<Collider>());
}

// A step object may have been destroyed by the task itself (DestroyObj); switching it is moot then,
// and failing here would stop the remaining colliders and the rest of the step machine.
void Switch(const Ref<Collider>& collider, bool on) {
    if (Collider* target = collider.get()) target->set_enabled(on);
}

} // namespace

void ProgressManager::Start() {
    RestComun = GM->GetComponent<RestCommunication>();
    try {
        GlobalsManager::ConfigurationManager().InitConfigurationFromJSON();
    } catch (...) {
        Debug::Log("no intend. no config.");
        if (productionBuild) runtime().RequestQuit();
    }
    audioSource = audioGO->GetComponent<AudioSource>();
    IndexLCol = FirstColliderOn(IndexLGO);
    IndexRCol = FirstColliderOn(IndexRGO);
    ThumbRCol = FirstColliderOn(ThumbR);
    ThumbLCol = FirstColliderOn(ThumbL);
    audioSource->playOnAwake = false;
    if (progress.empty())
        throw std::invalid_argument("ProgressManager needs at least one step in `progress`");
    vypnoutPrsty();
    audioSource->set_clip(progress[0].clip);
    audioSource->Play();
    ready_ = true;
}

void ProgressManager::Update() {
    if (!ready_) return; // Start failed and has logged why
    if (audioSource->isPlaying() || !audioPlayed) return;
    audioPlayed = false;
    zapnoutPrsty();
    if (konec) StartRoutine(konecApp(), "konecApp");
}

bool ProgressManager::HasCurrentStep() const {
    return index >= 0 && static_cast<std::size_t>(index) < progress.size();
}

void ProgressManager::SetColliders(bool on) {
    Switch(IndexLCol, on);
    Switch(IndexRCol, on);
    Switch(ThumbLCol, on);
    Switch(ThumbRCol, on);
    if (HasCurrentStep()) SetStepColliders(progress[static_cast<std::size_t>(index)], on);
}

void ProgressManager::SetStepColliders(const Progress& step, bool on) {
    for (const auto& collider : step.colliders)
        Switch(collider, on);
}

void ProgressManager::vypnoutPrsty() {
    SetColliders(false);
}

void ProgressManager::zapnoutPrsty() {
    SetColliders(true);
}

void ProgressManager::True(int progressIndex) {
    if (!HasCurrentStep()) return;
    auto& bools = progress[static_cast<std::size_t>(index)].bools;
    if (progressIndex < 0 || static_cast<std::size_t>(progressIndex) >= bools.size()) return;
    bools[static_cast<std::size_t>(progressIndex)] = true;
    CheckBools();
}

void ProgressManager::CheckBools() {
    // A step event that reports a condition back (True) would otherwise complete the same step
    // again from inside its own event, without end.
    if (firingStep_ || !HasCurrentStep()) return;
    Progress& step = progress[static_cast<std::size_t>(index)];
    if (std::find(step.bools.begin(), step.bools.end(), false) != step.bools.end()) return;
    firingStep_ = true;
    step.stepEvent.Invoke();
    firingStep_ = false;
    // A finished step's objects go quiet: pressed again, or touched by a hand that rests there, they
    // would report a condition of whichever step is current and complete it unasked.
    SetStepColliders(step, false);
    ++index;
    if (HasCurrentStep())
        playNext(index);
    else
        EndApp();
}

void ProgressManager::playNext(int proIndex) {
    if (proIndex < 0 || static_cast<std::size_t>(proIndex) >= progress.size())
        throw std::out_of_range("playNext(" + std::to_string(proIndex) + "): there are " +
                                std::to_string(progress.size()) + " steps");
    vypnoutPrsty();
    audioSource->set_clip(progress[static_cast<std::size_t>(proIndex)].clip);
    audioSource->Play();
    audioPlayed = true;
}

void ProgressManager::EndApp() {
    audioSource->set_clip(finalClip);
    audioSource->Play();
    audioPlayed = true;
    endEvent.Invoke();
    konec = true;
}

Routine ProgressManager::konecApp() {
    co_await WaitForSeconds{2.0};
    ApplicationEnd();
}

TileGameScore& ProgressManager::FillScore() {
    TileGameScore& score = GlobalsManager::LastGameScore();
    score.OdkryvaniId = 11111;
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    score.GameTime = std::nearbyint(AppTime);
    score.DateAndTime = FormatRoundTripLocalTime(std::chrono::system_clock::now());
    score.FinalResult = konec ? "Dokončeno" : "Nedokončeno";
    Debug::Log("\xEF\xBF\xBD"
               "as " +
               DefaultNumberText(AppTime));
    return score;
}

void ProgressManager::ApplicationEnd() {
    const TileGameScore& score = FillScore();
    RestComun->PostDataFinish(score);
    RestComun->ThisSceneEnd();
}

void ProgressManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !controllingEnd) return;
    const TileGameScore& score = FillScore();
    RestComun->PostData(score);
    RestComun->ThisSceneEnd();
}

TAVREL_REGISTER(ProgressManager) {
    registry.Record<Progress>("Progress")
        .TAVREL_FIELD(name)
        .TAVREL_FIELD(clip)
        .TAVREL_FIELD(bools)
        .TAVREL_FIELD(stepEvent)
        .TAVREL_FIELD(colliders);
    registry.Component<ProgressManager>("ProgressManager")
        .Summary("Runs the steps of a guided training session and reports its end")
        .TAVREL_FIELD(IndexLGO)
        .TAVREL_FIELD(IndexRGO)
        .TAVREL_FIELD(ThumbL)
        .TAVREL_FIELD(ThumbR)
        .TAVREL_FIELD(audioGO)
        .TAVREL_FIELD(progress)
        .TAVREL_FIELD(finalClip)
        .TAVREL_FIELD(endEvent)
        .TAVREL_FIELD(GM)
        .TAVREL_FIELD(AppTime)
        .TAVREL_FIELD(productionBuild)
        .TAVREL_FIELD(controllingEnd)
        .TAVREL_FIELD(index)
        .TAVREL_FIELD(audioPlayed)
        .TAVREL_FIELD(konec)
        .Method("True", &ProgressManager::True)
        .Method("CheckBools", &ProgressManager::CheckBools)
        .Method("playNext", &ProgressManager::playNext)
        .Method("EndApp", &ProgressManager::EndApp)
        .Method("ApplicationEnd", &ProgressManager::ApplicationEnd)
        .Method("vypnoutPrsty", &ProgressManager::vypnoutPrsty)
        .Method("zapnoutPrsty", &ProgressManager::zapnoutPrsty);
}

} // namespace tavrel
