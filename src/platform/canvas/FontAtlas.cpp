/*
 * Bakes glyphs of four font faces into one coverage bitmap and serves their quads by face and
 * character. The constructor loads the fonts, opens the packer and bakes the common ranges; Glyph
 * bakes the rest on demand. A baked glyph marks the bitmap as changed, and texture() then builds a
 * fresh picture from it, so ask for the texture after the glyphs it has to show. One mutex guards
 * lookup, on-demand baking and the rebuild.
 */
#include "platform/canvas/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavrel {

namespace {

// `count` characters from `first` on: 0x20 with 95 covers U+0020 to U+007E.
struct Range {
    char32_t first;
    int count;
};
// Baked up front because nearly every scene uses them: Latin, Latin-1 and Latin Extended-A
// (Czech and Slovak), dashes, quotes, the ellipsis and the euro sign.
constexpr std::array<Range, 4> kEagerRanges = {{{0x20, 95}, {0xA0, 224}, {0x2013, 20}, {0x20AC, 1}}};

// Indexed by FontFace, so the order must match its values.
constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

std::vector<unsigned char> ReadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + path + " (install fonts-dejavu-core)");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pads to at least four digits: 0x41 gives U+0041.
std::string CodeName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// The lead byte takes the top bits and each further byte six more: U+010D splits into 4 and 0x0D
// and becomes C4 8D.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

// `info` points into `data`, so the bytes must stay in place for as long as the face is used.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::unordered_map<char32_t, GlyphQuad> glyphs; // node-based: references stay valid
};

struct FontAtlas::Packer {
    stbtt_pack_context context{};
};

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() : packer_(std::make_unique<Packer>()) {
    for (std::size_t face = 0; face < faces_.size(); ++face) {
        faces_[face] = std::make_unique<Face>();
        faces_[face]->data = ReadFont((std::filesystem::path(kFontFolder) / kFiles[face]).string());
        if (!stbtt_InitFont(&faces_[face]->info, faces_[face]->data.data(), 0))
            throw std::runtime_error(std::string("cannot read the font ") + kFiles[face]);
    }
    // Needs its full size before packing begins: the packer keeps a pointer to these bytes, and a
    // later reallocation would leave it dangling.
    coverage_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    // The packer stays open for the atlas's life, so later glyphs go into the free space.
    if (!stbtt_PackBegin(&packer_->context, coverage_.data(), kWidth, kHeight, 0, 2, nullptr))
        throw std::runtime_error("cannot start packing the font atlas");

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces_[0]->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&faces_[0]->info, kPixelHeight);
    // Descent is negative in font units, so subtracting it adds its depth: ascent 1800, descent
    // -600 and gap 0 scale by 40/2400 to an ascent of 30 and a line of 40.
    ascent_ = static_cast<float>(ascent) * scale;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    for (std::size_t face = 0; face < faces_.size(); ++face)
        for (const Range& range : kEagerRanges)
            for (int i = 0; i < range.count; ++i)
                Bake(static_cast<FontFace>(face), range.first + static_cast<char32_t>(i));
}

FontAtlas::~FontAtlas() {
    stbtt_PackEnd(&packer_->context);
}

bool FontAtlas::Covers(char32_t codepoint) const {
    // Index 0 is the font's missing glyph.
    return stbtt_FindGlyphIndex(&faces_[0]->info, static_cast<int>(codepoint)) != 0;
}

const GlyphQuad& FontAtlas::Glyph(FontFace face, char32_t codepoint) {
    std::lock_guard lock(mutex_);
    auto& glyphs = faces_[static_cast<std::size_t>(face)]->glyphs;
    if (auto found = glyphs.find(codepoint); found != glyphs.end()) return found->second;
    return Bake(face, codepoint);
}

// Glyph calls this with the lock held, so it must not lock again: std::mutex is not recursive. The
// constructor calls it without the lock.
const GlyphQuad& FontAtlas::Bake(FontFace face, char32_t codepoint) {
    Face& font = *faces_[static_cast<std::size_t>(face)];
    const bool isControl = codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
    if (!isControl && stbtt_FindGlyphIndex(&font.info, static_cast<int>(codepoint)) != 0) {
        stbtt_packedchar packed{};
        if (stbtt_PackFontRange(&packer_->context, font.data.data(), 0, kPixelHeight,
                                static_cast<int>(codepoint), 1, &packed)) {
            float x = 0, y = 0;
            stbtt_aligned_quad quad;
            // The pen starts at 0, so x comes back as the advance. Here y runs down, so top and
            // bottom swap with changed sign: y0 = -29 and y1 = 0 become 0 to 29.
            stbtt_GetPackedQuad(&packed, kWidth, kHeight, 0, &x, &y, &quad, 0);
            stale_ = true;
            return font.glyphs[codepoint] = {
                       {quad.x0, -quad.y1}, {quad.x1, -quad.y0}, {quad.s0, quad.t0}, {quad.s1, quad.t1}, x};
        }
        // The faces share this set, so a character that fails in all four is logged once.
        if (reportedMissing_.insert(codepoint).second)
            Debug::LogError("The font atlas is full: " + CodeName(codepoint) + " draws as '?'");
    } else if (!isControl && reportedMissing_.insert(codepoint).second) {
        Debug::LogError("The font has no glyph for " + CodeName(codepoint) + " '" + Utf8(codepoint) +
                        "': it draws as '?'");
    }
    // Remember the stand-in, so the character is looked up (and reported) only once.
    const GlyphQuad question = font.glyphs.count(U'?') ? font.glyphs[U'?'] : GlyphQuad{};
    return font.glyphs[codepoint] = question;
}

const std::shared_ptr<const Texture>& FontAtlas::texture() {
    std::lock_guard lock(mutex_);
    if (!stale_) return texture_;
    // A new object leaves the picture held by earlier callers untouched. Each rebuild fills 2048
    // by 2048 pixels of 4 bytes, 16 MiB, so baking several glyphs before asking costs only one.
    auto texture = std::make_shared<Texture>();
    texture->name = "font-atlas";
    texture->width = kWidth;
    texture->height = kHeight;
    // Sets every byte to 255; the loop then replaces each pixel's fourth byte, its alpha, with the
    // coverage.
    texture->pixels.assign(coverage_.size() * 4, 255);
    for (std::size_t i = 0; i < coverage_.size(); ++i)
        texture->pixels[i * 4 + 3] = coverage_[i];
    texture_ = std::move(texture);
    stale_ = false;
    return texture_;
}

} // namespace tavrel
