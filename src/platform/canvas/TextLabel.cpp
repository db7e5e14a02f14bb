/*
 * Lays out a label's text on demand and caches the result. Layout compares the current settings
 * and box with the last key, searches for a smaller size through Fits when the text is too big,
 * then fills layout_ at the chosen size. The members it writes are mutable, so a const label still
 * changes when it is laid out.
 */
#include "platform/canvas/TextLabel.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/canvas/RichText.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

std::string TextLabel::PlainText() const {
    return StripRichText(text);
}

bool TextLabel::Fits(float size, float maxWidth, float maxHeight) const {
    // Height limit 0 keeps the trial from cutting lines, so the full height is measured; size /
    // fontSize shrinks absolute size tags along with the rest. A word broken in the middle counts
    // as not fitting.
    trial_.Update({text, color, size, maxWidth, alignment, 0, size / fontSize}, FontAtlas::Shared());
    return trial_.size().y <= maxHeight && !trial_.splitsWords();
}

const TextLayout& TextLabel::Layout(float maxWidth, float maxHeight) const {
    Key key{text, color, fontSize, fontSizeMin, maxWidth, maxHeight, alignment};
    if (key == laidOut_) return layout_;
    float size = fontSize;
    const bool bounded = maxWidth > 0 && maxHeight > 0 && fontSize > 0;
    if (bounded && fontSizeMin > 0 && fontSizeMin < fontSize && !Fits(fontSize, maxWidth, maxHeight)) {
        // The largest size that fits, to a tenth of a point; the minimum when none does.
        float low = fontSizeMin, high = fontSize;
        // `high` is a size that failed, `low` one that fitted or the untested minimum. From 18 to
        // 36 the first try is 27, and eight halvings bring the gap under 0.1.
        while (high - low > 0.1f) {
            const float middle = 0.5f * (low + high);
            (Fits(middle, maxWidth, maxHeight) ? low : high) = middle;
        }
        size = low;
    }
    layout_.Update({text, color, size, maxWidth, alignment, bounded ? maxHeight : 0.0f,
                    fontSize > 0 ? size / fontSize : 1.0f},
                   FontAtlas::Shared());
    fitted_ = size;
    laidOut_ = std::move(key);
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
        .TAVREL_FIELD(fontSizeMin)
        .TAVREL_FIELD(alignment)
        .Property("PlainText", &TextLabel::PlainText)
        .Method("SetText", &TextLabel::SetText)
        .Method("set_color", &TextLabel::set_color)
        .Method("set_fontSize", &TextLabel::set_fontSize);
}

} // namespace tavrel
