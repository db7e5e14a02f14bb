#pragma once
// A world-space text label. `text` may carry mark-up (see RichText.h); the drawing backend shapes
// it, and PlainText() gives what a reader sees, for logs and checks.
#include "platform/canvas/TextLayout.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>

namespace tavrel {

class TextLabel : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1}; // base colour; <color> tags override it per run
    float fontSize = 36.0f;  // points at the canvas scale; <size> tags override it per run
    // With a UIRect, text that does not fit at `fontSize` shrinks, down to this size at most
    // (0: it does not shrink); text that does not fit even then loses its last lines and ends
    // with "…". Without a rect the text is as big as it is.
    float fontSizeMin = 0.0f;
    // Lines wrap within the label's UIRect (without one, lines break only at <br>); the block is
    // centred vertically in it.
    TextAlignment alignment = TextAlignment::center;

    void SetText(std::string value) { text = std::move(value); }
    void set_color(Color value) { color = value; }
    void set_fontSize(float value) { fontSize = value; }
    std::string PlainText() const;

    // The glyphs as drawn, in a box of `maxWidth` x `maxHeight` points (0: unbounded), laid out
    // again only when the text, its settings or the box change.
    const TextLayout& Layout(float maxWidth, float maxHeight = 0) const;
    // The size the text was laid out at by the last Layout: fontSize, or less where it shrank.
    float fittedSize() const { return fitted_; }

private:
    struct Key {
        std::string text;
        Color color{0};
        float fontSize = -1, fontSizeMin = -1, maxWidth = -1, maxHeight = -1;
        TextAlignment alignment = TextAlignment::center;
        bool operator==(const Key&) const = default;
    };
    bool Fits(float size, float maxWidth, float maxHeight) const;

    mutable TextLayout layout_;
    mutable TextLayout trial_; // shrinking tries sizes here
    mutable Key laidOut_;
    mutable float fitted_ = 0;
};

} // namespace tavrel
