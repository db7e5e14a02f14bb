#pragma once
// What a trainee reads beside the voice: the current step's words on a board and, while the voice
// speaks them, as a subtitle near the view's lower edge; "Krok 3 z 8" progress; the current step's
// objects glowing once its instruction has ended (the next thing to touch), and the buttons of the
// other steps dimmed. The words are the voice lines' (VoiceLines), so what is shown is what is said.
//
// In an English session the guide also swaps the steps' clips (and the closing one) for their
// English versions before the first one plays.
#include "platform/canvas/TextLabel.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"
#include "session/ProgressManager.h"
#include "session/VoiceLines.h"

#include <string>
#include <vector>

namespace tavrel {

class TrainingGuide : public Component {
public:
    Ref<ProgressManager> progress;
    AssetRef<VoiceLines> lines;
    Ref<TextLabel> instruction; // the board's text: the current step's words
    Ref<TextLabel> counter;     // "Krok 3 z 8", "Hotovo" after the last step
    // Near the view's lower edge; its object is shown only while the voice speaks.
    Ref<TextLabel> subtitle;
    Color glowColor{1.0f, 0.78f, 0.1f, 0.55f};
    float dimmedBrightness = 0.35f; // of a waiting button's colour and caption

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Target {
        int step = 0;
        Ref<GameObject> glow;
        Ref<Renderer> face; // dimmed while another step is current (buttons only)
        Color faceColor;
        std::vector<std::pair<Ref<TextLabel>, Color>> captions;
    };
    void AddTarget(int step, GameObject& object);
    std::string CounterText() const;

    ConfigurationManager::SimulationLanguage language_ = ConfigurationManager::SimulationLanguage::Czech;
    std::vector<std::string> words_; // one per step, then the closing line's
    std::vector<Target> targets_;
};

} // namespace tavrel
