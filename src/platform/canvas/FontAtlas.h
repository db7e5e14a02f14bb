#pragma once
// Glyphs of DejaVu Sans (regular, bold, oblique, bold oblique) in one texture: white pixels whose
// alpha is the glyph's coverage, so text draws like any other tinted picture. Latin (Czech and
// Slovak included) and common punctuation are baked up front; any other character is baked the
// first time a text asks for it, so every character a scene shows is in the atlas. A character
// the font itself lacks draws as '?' and is logged once, by its code point.
#include "platform/assets/Texture.h"
#include "platform/math/Math.h"

#include <array>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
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
    static FontAtlas& Shared();
    ~FontAtlas();

    // Baked pixel height of a line's ascent minus descent; sizes scale from it.
    float pixelHeight() const { return kPixelHeight; }
    float ascent() const { return ascent_; } // baked pixels above the baseline
    float lineHeight() const { return lineHeight_; }
    // The glyph of `codepoint`, baked now if it is new; '?' for characters the font lacks. The
    // reference stays valid for the atlas's life.
    const GlyphQuad& Glyph(FontFace face, char32_t codepoint);
    // Whether the font has a glyph for `codepoint` (in the regular face).
    bool Covers(char32_t codepoint) const;
    // The atlas as drawn: a new texture once glyphs were baked since the last call, so a renderer
    // that keys its uploads by texture sees the change.
    const std::shared_ptr<const Texture>& texture();

    static constexpr float kPixelHeight = 40.0f;
    static constexpr int kWidth = 2048, kHeight = 2048;

private:
    FontAtlas();
    struct Face;
    const GlyphQuad& Bake(FontFace face, char32_t codepoint);

    std::array<std::unique_ptr<Face>, 4> faces_;
    struct Packer;
    std::unique_ptr<Packer> packer_;
    std::vector<unsigned char> coverage_; // kWidth * kHeight, what the packer writes into
    std::shared_ptr<const Texture> texture_;
    bool stale_ = true;                  // coverage_ has glyphs texture_ lacks
    std::set<char32_t> reportedMissing_; // logged once each
    std::mutex mutex_;
    float ascent_ = 0, lineHeight_ = 0;
};

// Where the fonts are read from (the fonts-dejavu-core package).
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

} // namespace tavrel
