/*
 * Maps a feature index to panel content and makes a repeated press act as a toggle. ShowKeyFeature
 * compares the index with _selectedIdx, fills the panel, notifies listeners and then records the
 * new index.
 */
#include "ui/UIKeyFeaturesController.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "ui/UIFeaturesPanel.h"

namespace tavrel {

void UIKeyFeaturesController::ShowKeyFeature(int idx) {
    UIFeaturesPanel& panel = *_featurePanel;
    // Visibility is tested too because _selectedIdx survives hiding: after feature 2 is closed,
    // pressing 2 again opens it.
    if (panel.gameObject().activeInHierarchy() && idx == _selectedIdx) {
        panel.Hide();
        return;
    }
    // A bad index is logged and leaves the panel, its content and the selection untouched.
    if (idx < 0 || idx >= static_cast<int>(_features.size())) {
        Debug::LogError("ShowKeyFeature: feature " + std::to_string(idx) + " is out of range; " +
                        gameObject().path() + " has " + std::to_string(_features.size()) + " features");
        return;
    }
    const Feature& feature = _features[static_cast<std::size_t>(idx)];
    panel.Show(feature.header, feature.text, feature.sprite);
    onFeaturesPanelShown.Invoke();
    // Stored last, so listeners of onFeaturesPanelShown still read the previous index.
    _selectedIdx = idx;
}

void UIKeyFeaturesController::HideFeaturePanel() {
    _featurePanel->Hide();
}

TAVREL_REGISTER(UIKeyFeaturesController) {
    registry.Record<UIKeyFeaturesController::Feature>("UIKeyFeaturesController.Feature")
        .TAVREL_FIELD(header)
        .TAVREL_FIELD(text)
        .TAVREL_FIELD(sprite);
    registry.Component<UIKeyFeaturesController>("UIKeyFeaturesController")
        .Summary("A bed's key features, shown one at a time on a features panel")
        .TAVREL_FIELD(_featurePanel)
        .TAVREL_FIELD(_features)
        .TAVREL_FIELD(_selectedIdx)
        .TAVREL_FIELD(onFeaturesPanelShown)
        .Method("ShowKeyFeature", &UIKeyFeaturesController::ShowKeyFeature)
        .Method("HideFeaturePanel", &UIKeyFeaturesController::HideFeaturePanel);
}

} // namespace tavrel
