#include "platform/canvas/TextLabel.h"

#include "platform/canvas/RichText.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

std::string TextLabel::PlainText() const {
    return StripRichText(text);
}

TAVREL_REGISTER(TextLabel) {
    registry.Component<TextLabel>("TextLabel")
        .Summary("World-space rich-text label")
        .Field("text", &TextLabel::text)
        .Field("color", &TextLabel::color)
        .Field("fontSize", &TextLabel::fontSize)
        .Property("PlainText", &TextLabel::PlainText)
        .Method("SetText", &TextLabel::SetText)
        .Method("set_color", &TextLabel::set_color)
        .Method("set_fontSize", &TextLabel::set_fontSize);
}

} // namespace tavrel
