#include "session/GlobalsManager.h"

#include <cstdint>
#include <memory>

namespace tavrel {

namespace {
// One object so the three are built together, in member order, on the first use of any of them.
struct SessionRecords {
    tavrel::ConfigurationManager configuration;
    Calibration calibration;
    TileGameScore score;
};

std::unique_ptr<SessionRecords>& Holder() {
    static std::unique_ptr<SessionRecords> records;
    return records;
}

SessionRecords& Records() {
    auto& records = Holder();
    if (!records) records = std::make_unique<SessionRecords>();
    return *records;
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at `text[i]` and advances `i`. Ill-formed input yields U+FFFD
// for each maximal prefix of a valid sequence (or for a lone bad byte), the usual substitution, so
// one damaged character costs one replacement rather than swallowing its neighbours.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int continuation;
    char32_t code;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // beyond U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < continuation; ++k) {
        if (i >= text.size()) return kReplacement;
        const unsigned char next = byte(i);
        const unsigned char min = k == 0 ? low : 0x80;
        const unsigned char max = k == 0 ? high : 0xBF;
        if (next < min || next > max) return kReplacement; // the offending byte starts the next decode
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}

void AppendUnit(std::string& out, char16_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (unit) {
    case 0:
        out += "\\0";
        return;
    case 7:
        out += "\\a";
        return;
    case 8:
        out += "\\b";
        return;
    case 9:
        out += "\\t";
        return;
    case 10:
        out += "\\n";
        return;
    case 11:
        out += "\\v";
        return;
    case 12:
        out += "\\f";
        return;
    case 13:
        out += "\\r";
        return;
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        break;
    }
    if (unit >= 32 && unit <= 126) {
        out += static_cast<char>(unit);
        return;
    }
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}
} // namespace

tavrel::ConfigurationManager& GlobalsManager::ConfigurationManager() {
    return Records().configuration;
}
Calibration& GlobalsManager::LastCalibration() {
    return Records().calibration;
}
TileGameScore& GlobalsManager::LastGameScore() {
    return Records().score;
}

void GlobalsManager::Reset() {
    Holder().reset();
}

std::string GlobalsManager::ToLiteral(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = DecodeOne(utf8, i);
        if (code < 0x10000) {
            AppendUnit(out, static_cast<char16_t>(code));
        } else {
            const char32_t offset = code - 0x10000;
            AppendUnit(out, static_cast<char16_t>(0xD800 + (offset >> 10)));
            AppendUnit(out, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    out += '"';
    return out;
}

} // namespace tavrel
