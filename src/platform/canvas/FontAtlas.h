#pragma once
// Glyphs of DejaVu Sans (regular, bold, oblique, bold oblique) baked once into one texture: white
// pixels whose alpha is the glyph's coverage, so text draws like any other tinted picture.
#include "platform/assets/Texture.h"
#include "platform/math/Math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tavrel {

enum class FontFace { regular = 0, bold = 1, italic = 2, boldItalic = 3 };

struct GlyphQuad {
    Vector2 min, max;     // from the pen position on the baseline, in baked pixels, y up
    Vector2 uvMin, uvMax; // uvMin at the top left
    float advance = 0;    // baked pixels
};

class FontAtlas {
public:
    // Built on first use. Throws std::runtime_error naming the missing font file.
    static const FontAtlas& Shared();

    // Baked pixel height of a line's ascent minus descent; sizes scale from it.
    float pixelHeight() const { return kPixelHeight; }
    float ascent() const { return ascent_; } // baked pixels above the baseline
    float lineHeight() const { return lineHeight_; }
    // The glyph of `codepoint`, or of '?' for characters the atlas lacks.
    const GlyphQuad& Glyph(FontFace face, char32_t codepoint) const;
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

    static constexpr float kPixelHeight = 40.0f;

private:
    FontAtlas();
    struct Range {
        char32_t first;
        int count;
    };
    static const std::array<Range, 4> kRanges;
    std::array<std::vector<GlyphQuad>, 4> glyphs_; // per face, ranges one after another
    std::shared_ptr<const Texture> texture_;
    float ascent_ = 0, lineHeight_ = 0;
};

// Where the fonts are read from (the fonts-dejavu-core package).
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

} // namespace tavrel
