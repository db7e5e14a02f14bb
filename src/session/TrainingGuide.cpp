/*
 * Keeps the board, counter, subtitle, glows and button colours in step with a ProgressManager by
 * polling it. Awake settles the language, swaps the clips and gathers words_; Start turns the
 * steps' colliders into targets_; LateUpdate then redraws everything from the manager's index, its
 * audioPlayed flag and the voice's playing state. Awake has to come before LateUpdate, which looks
 * up words_ by step number.
 */
#include "session/TrainingGuide.h"

#include "platform/audio/AudioSource.h"
#include "platform/canvas/PokeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "session/SessionLanguage.h"

namespace tavrel {

namespace {

constexpr const char* kGlowName = "Glow";
// How much bigger than its object a generated glow is: a margin all round that reads as a halo.
constexpr float kGlowGrowth = 1.15f;
constexpr float kGlowMargin = 0.02f;

// Scales the colour but keeps alpha, so a dimmed button face gets darker without turning more
// transparent.
Color Dimmed(Color color, float brightness) {
    return {color.x * brightness, color.y * brightness, color.z * brightness, color.w};
}

} // namespace

void TrainingGuide::Awake() {
    language_ = SessionLanguage();
    // The clip is swapped first, so the text is looked up by the path of the clip that will be
    // heard. Each call adds exactly one entry, empty if need be, which keeps words_ aligned with
    // the steps.
    auto localise = [&](AssetRef<AudioClip>& clip) {
        if (lines) clip = lines->InLanguage(clip, language_);
        words_.push_back(lines ? lines->Text(clip.path()) : std::string());
    };
    for (Progress& step : progress->progress) {
        localise(step.clip);
        if (words_.back().empty()) words_.back() = step.name;
    }
    // Added last, so words_ has one entry more than there are steps: with 8 steps, index 8 finds
    // the closing line.
    localise(progress->finalClip);
}

void TrainingGuide::AddTarget(int step, GameObject& object) {
    Target target;
    target.step = step;
    if (GameObject* own = object.FindChild(kGlowName)) {
        target.glow = own;
    } else if (auto* body = object.GetComponent<Renderer>()) {
        GameObject& glow = gameObject().scene().CreateGameObject(kGlowName, &object);
        auto& halo = glow.AddComponent<Renderer>();
        halo.mesh = body->mesh;
        // The fixed margin gives even a very thin side a visible rim: 0.1 becomes 0.135, and 0
        // becomes 0.02.
        halo.size = body->size * kGlowGrowth + Vector3(kGlowMargin);
        halo.material().color = glowColor;
        halo.material().unlit = true;
        target.glow = &glow;
    }
    if (target.glow) target.glow->SetActive(false);
    if (object.GetComponent<PokeButton>()) {
        if (auto* face = object.GetComponent<Renderer>()) {
            target.face = face;
            // The undimmed colour is kept because LateUpdate computes from it every time; scaling
            // the current colour instead would darken the button further with each frame.
            target.faceColor = face->color();
        }
        std::vector<TextLabel*> labels;
        object.GetComponentsInChildren(labels, true);
        for (TextLabel* label : labels)
            target.captions.emplace_back(label, label->color);
    }
    targets_.push_back(std::move(target));
}

void TrainingGuide::Start() {
    for (std::size_t step = 0; step < progress->progress.size(); ++step)
        for (const auto& collider : progress->progress[step].colliders)
            if (Collider* volume = collider.get()) AddTarget(static_cast<int>(step), volume->gameObject());
}

std::string TrainingGuide::CounterText() const {
    const std::size_t steps = progress->progress.size();
    // A negative index is raised to 0 before the conversion, which would otherwise wrap it to a
    // huge value and report the session as done.
    const std::size_t index = static_cast<std::size_t>(std::max(progress->index, 0));
    const bool english = language_ == ConfigurationManager::SimulationLanguage::English;
    if (index >= steps) return english ? "Done" : "Hotovo";
    const std::string current = std::to_string(index + 1), total = std::to_string(steps);
    return english ? "Step " + current + " of " + total : "Krok " + current + " z " + total;
}

void TrainingGuide::LateUpdate() {
    const ProgressManager& manager = *progress;
    const int steps = static_cast<int>(manager.progress.size());
    // The upper bound is steps itself, not steps - 1: that value selects the closing words,
    // matches no target's step and leaves waiting false.
    const int index = std::clamp(manager.index, 0, steps);
    const bool waiting = index < steps && !manager.audioPlayed;
    for (Target& target : targets_) {
        const bool current = target.step == index;
        if (GameObject* glow = target.glow.get()) glow->SetActive(current && waiting);
        const float brightness = current ? 1.0f : dimmedBrightness;
        if (Renderer* face = target.face.get()) face->set_color(Dimmed(target.faceColor, brightness));
        for (auto& [label, color] : target.captions)
            if (TextLabel* caption = label.get())
                caption->set_color(
                    {color.x, color.y, color.z, color.w * (current ? 1.0f : dimmedBrightness)});
    }
    const std::string& words = words_[static_cast<std::size_t>(index)];
    if (TextLabel* board = instruction.get()) board->SetText(words);
    if (TextLabel* steps = counter.get()) steps->SetText(CounterText());
    // Without an AudioSource, speaking is false, so the line is emptied and its object hidden.
    if (TextLabel* line = subtitle.get()) {
        const AudioSource* voice = manager.audioGO->GetComponent<AudioSource>();
        const bool speaking = voice && voice->isPlaying();
        line->SetText(speaking ? words : std::string());
        line->gameObject().SetActive(speaking);
    }
}

TAVREL_REGISTER(TrainingGuide) {
    registry.Component<TrainingGuide>("TrainingGuide")
        .Summary("Shows the current training step's words, progress and next target beside the voice")
        .TAVREL_FIELD(progress)
        .TAVREL_FIELD(lines)
        .TAVREL_FIELD(instruction)
        .TAVREL_FIELD(counter)
        .TAVREL_FIELD(subtitle)
        .TAVREL_FIELD(glowColor)
        .TAVREL_FIELD(dimmedBrightness);
}

} // namespace tavrel
