/*
 * Adds content to the standalone panel: the base class shows it first, then header, text and
 * picture are replaced together or not at all.
 */
#include "ui/UIFeaturesPanel.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void UIFeaturesPanel::Show(const std::optional<std::string>& header, const std::optional<std::string>& text,
                           const SpriteRef& image) {
    UIStandalonePanel::Show();
    // An empty string still counts as given and blanks its label; only a missing optional or an
    // empty sprite keeps the previous content.
    if (!header || !text || !image) return;
    _header->SetText(*header);
    _text->SetText(*text);
    _image->sprite = image;
}

// ShowContent picks the three-argument overload, because the name Show alone also covers the
// inherited one.
TAVREL_REGISTER(UIFeaturesPanel) {
    using ShowContent = void (UIFeaturesPanel::*)(const std::optional<std::string>&,
                                                  const std::optional<std::string>&, const SpriteRef&);
    registry.Component<UIFeaturesPanel>("UIFeaturesPanel")
        .Base<UIStandalonePanel>()
        .Summary("Standalone panel with a key feature's header, text and picture")
        .TAVREL_FIELD(_header)
        .TAVREL_FIELD(_text)
        .TAVREL_FIELD(_image)
        .Method("Show", static_cast<ShowContent>(&UIFeaturesPanel::Show));
}

} // namespace tavrel
