#include "platform/canvas/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavrel {

// Latin, Latin-1 and Latin Extended-A (Czech and Slovak), dashes, quotes and the ellipsis.
const std::array<FontAtlas::Range, 4> FontAtlas::kRanges = {
    {{0x20, 95}, {0xA0, 224}, {0x2013, 20}, {0x20AC, 1}}};

namespace {

constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

std::vector<unsigned char> ReadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + path + " (install fonts-dejavu-core)");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

const FontAtlas& FontAtlas::Shared() {
    static const FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() {
    std::array<std::vector<unsigned char>, 4> fonts;
    for (std::size_t face = 0; face < fonts.size(); ++face)
        fonts[face] = ReadFont((std::filesystem::path(kFontFolder) / kFiles[face]).string());

    int glyphCount = 0;
    for (const Range& range : kRanges)
        glyphCount += range.count;
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(glyphCount) * fonts.size());
    int width = 2048, height = 1024;
    std::vector<unsigned char> coverage;
    for (;; height *= 2) {
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, 2, nullptr))
            throw std::runtime_error("cannot start packing the font atlas");
        bool fits = true;
        std::size_t at = 0;
        for (std::size_t face = 0; face < fonts.size() && fits; ++face)
            for (const Range& range : kRanges) {
                fits = fits && stbtt_PackFontRange(&context, fonts[face].data(), 0, kPixelHeight,
                                                   static_cast<int>(range.first), range.count, &packed[at]);
                at += static_cast<std::size_t>(range.count);
            }
        stbtt_PackEnd(&context);
        if (fits) break;
        if (height >= 8192) throw std::runtime_error("the font atlas does not fit in 2048x8192");
    }

    stbtt_fontinfo info;
    stbtt_InitFont(&info, fonts[0].data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
    ascent_ = static_cast<float>(ascent) * scale;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    for (std::size_t face = 0; face < glyphs_.size(); ++face) {
        auto& glyphs = glyphs_[face];
        const stbtt_packedchar* faceChars = &packed[face * static_cast<std::size_t>(glyphCount)];
        glyphs.resize(static_cast<std::size_t>(glyphCount));
        for (int i = 0; i < glyphCount; ++i) {
            float x = 0, y = 0;
            stbtt_aligned_quad quad;
            stbtt_GetPackedQuad(faceChars, width, height, i, &x, &y, &quad, 0);
            glyphs[static_cast<std::size_t>(i)] = {
                {quad.x0, -quad.y1}, {quad.x1, -quad.y0}, {quad.s0, quad.t0}, {quad.s1, quad.t1}, x};
        }
    }

    auto texture = std::make_shared<Texture>();
    texture->name = "font-atlas";
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        texture->pixels[i * 4 + 3] = coverage[i];
    texture_ = std::move(texture);
}

const GlyphQuad& FontAtlas::Glyph(FontFace face, char32_t codepoint) const {
    const auto& glyphs = glyphs_[static_cast<std::size_t>(face)];
    std::size_t offset = 0;
    for (const Range& range : kRanges) {
        if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count))
            return glyphs[offset + (codepoint - range.first)];
        offset += static_cast<std::size_t>(range.count);
    }
    return glyphs['?' - kRanges[0].first];
}

} // namespace tavrel
