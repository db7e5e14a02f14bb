#pragma once
// The standalone panel that shows one key feature of a bed: header, text and picture.
#include "platform/assets/Sprite.h"
#include "ui/UIStandalonePanel.h"

#include <optional>
#include <string>

namespace tavrel {

class Image;
class TextLabel;

class UIFeaturesPanel : public UIStandalonePanel {
public:
    Ref<TextLabel> _header;
    Ref<TextLabel> _text;
    Ref<Image> _image;

    using UIStandalonePanel::Show;
    // Shows (and places, if hidden) the panel; the content changes only when all three are given.
    void Show(const std::optional<std::string>& header, const std::optional<std::string>& text,
              const SpriteRef& image);
};

} // namespace tavrel
