#include "platform/canvas/TextLabel.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/canvas/RichText.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

std::string TextLabel::PlainText() const {
    return StripRichText(text);
}

const TextLayout& TextLabel::Layout(float maxWidth) const {
    layout_.Update({text, color, fontSize, maxWidth, alignment}, FontAtlas::Shared());
    return layout_;
}

TAVREL_REGISTER(TextLabel) {
    registry.Enum<TextAlignment>(
        "TextAlignment",
        {{"left", TextAlignment::left}, {"center", TextAlignment::center}, {"right", TextAlignment::right}});
    registry.Component<TextLabel>("TextLabel")
        .With(DrawHooks{.collect = &CollectTextLabel})
        .Summary("World-space rich-text label")
        .TAVREL_FIELD(text)
        .TAVREL_FIELD(color)
        .TAVREL_FIELD(fontSize)
        .TAVREL_FIELD(alignment)
        .Property("PlainText", &TextLabel::PlainText)
        .Method("SetText", &TextLabel::SetText)
        .Method("set_color", &TextLabel::set_color)
        .Method("set_fontSize", &TextLabel::set_fontSize);
}

} // namespace tavrel
