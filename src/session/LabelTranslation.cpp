/*
 * Replaces a label's text once, in Awake, so a later change of session language or of `en` does
 * not reach the label.
 */
#include "session/LabelTranslation.h"

#include "platform/canvas/TextLabel.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "session/SessionLanguage.h"

namespace tavrel {

void LabelTranslation::Awake() {
    // The empty test comes first, so a label without a translation never asks for the session
    // language.
    if (en.empty() || SessionLanguage() != ConfigurationManager::SimulationLanguage::English) return;
    if (auto* label = GetComponent<TextLabel>()) label->SetText(en);
}

TAVREL_REGISTER(LabelTranslation) {
    registry.Component<LabelTranslation>("LabelTranslation")
        .Summary("Shows `en` on this object's TextLabel in an English session")
        .TAVREL_FIELD(en);
}

} // namespace tavrel
