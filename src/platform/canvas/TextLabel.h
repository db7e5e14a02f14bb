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
    // Lines within the label's UIRect (without one, lines break only at <br>); the block is
    // centred vertically.
    TextAlignment alignment = TextAlignment::center;

    void SetText(std::string value) { text = std::move(value); }
    void set_color(Color value) { color = value; }
    void set_fontSize(float value) { fontSize = value; }
    std::string PlainText() const;

    // The glyphs as drawn, laid out again only when the text or its settings change.
    const TextLayout& Layout(float maxWidth) const;

private:
    mutable TextLayout layout_;
};

} // namespace tavrel
