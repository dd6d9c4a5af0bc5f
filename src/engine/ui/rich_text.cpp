// Rich-text tags of labels: <b>, <i>, <color=...> and their closing tags.
#include "platform/ui.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace fg {

namespace {

// Colours are packed as 0xRRGGBBAA, the layout fromRgba unpacks.
struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};
// Names must be lower case, since parseColor lowers the input and compares exactly. Keep the size
// equal to the number of rows: a spare row would have a null name, which that comparison cannot
// take.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},     {"blue", 0x0000ffff},  {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},  {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff}, {"orange", 0xffa500ff},
    {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff}, {"teal", 0x008080ff},
    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

glm::vec4 fromRgba(std::uint32_t v) {
    // Orange, 0xffa500ff, becomes about (1, 0.647, 0, 1).
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name, optionally in quotes.
std::optional<glm::vec4> parseColor(std::string_view v) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (v.empty()) return std::nullopt;
    if (v.front() != '#') {
        const std::string name = lower(v);
        for (const NamedColor& n : kNamedColors)
            if (name == n.name) return fromRgba(n.rgba);
        return std::nullopt;
    }
    const std::string_view hex = v.substr(1);
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // At most 8 digits get this far, short forms counted doubled, so the value fits 32 bits.
    std::uint32_t value = 0;
    for (char c : hex) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
        if (shortForm) value = value * 16 + static_cast<std::uint32_t>(d);  // #F80 is #FF8800
    }
    const std::size_t digits = shortForm ? hex.size() * 2 : hex.size();
    // Without an alpha the colour is opaque: #F80 is doubled to 0xFF8800 and becomes 0xFF8800FF.
    if (digits == 6) value = (value << 8) | 0xff;
    return fromRgba(value);
}

enum class TagKind { Bold, Italic, Color };

struct OpenTag {
    TagKind kind;
    glm::vec4 color;
};

struct Tag {
    TagKind kind;
    bool closing;
    glm::vec4 color{1.0f};
};

// The tag text between '<' and '>'; nullopt when it is not a tag this parser knows.
std::optional<Tag> parseTag(std::string_view body) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    // Without '=' the position is npos and the whole body is the name. Spaces are not trimmed, so
    // "b " is not a tag.
    const std::string name = lower(body.substr(0, eq));
    if (name == "b" && eq == std::string_view::npos) return Tag{TagKind::Bold, closing};
    if (name == "i" && eq == std::string_view::npos) return Tag{TagKind::Italic, closing};
    if (name == "color") {
        // A closing tag takes no value: "/color" is accepted, "/color=red" is not.
        if (closing) return eq == std::string_view::npos ? std::optional<Tag>(Tag{TagKind::Color, true}) : std::nullopt;
        if (eq == std::string_view::npos) return std::nullopt;
        // An unreadable colour falls through to nullopt, and the caller then shows the tag as
        // plain text.
        if (auto c = parseColor(body.substr(eq + 1))) return Tag{TagKind::Color, false, *c};
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, glm::vec4 baseColor, bool baseBold) {
    // Text gathers in current under one style; a recognised tag flushes it and recomputes the
    // style from the open tags. Anything else, including a closing tag with nothing to close, is
    // copied as text.
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextRun current{{}, baseColor, baseBold, false};

    auto styleNow = [&] {
        TextRun style{{}, baseColor, baseBold, false};
        // Goes from the outermost tag inwards, so the innermost colour wins and closing it brings
        // the outer one back. Tag alpha is multiplied by the base alpha, so a faded label fades
        // its coloured parts too.
        for (const OpenTag& t : open) {
            if (t.kind == TagKind::Bold) style.bold = true;
            if (t.kind == TagKind::Italic) style.italic = true;
            if (t.kind == TagKind::Color) style.color = {t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a};
        }
        return style;
    };
    auto flush = [&] {
        if (current.text.empty()) return;
        // Joins neighbours of equal style: "a<b></b>b" gives one run "ab", not two.
        if (!runs.empty() && runs.back().color == current.color && runs.back().bold == current.bold &&
            runs.back().italic == current.italic)
            runs.back().text += current.text;
        else
            runs.push_back(current);
        current.text.clear();
    };
    auto restyle = [&] {
        // Must come first, because the gathered text belongs to the old style.
        flush();
        const TextRun s = styleNow();
        current.color = s.color;
        current.bold = s.bold;
        current.italic = s.italic;
    };

    constexpr std::size_t kLongestTag = 40;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i + 1);
            const std::size_t lt = text.find('<', i + 1);
            // Another '<' before the '>' means this one is plain text: in "1 < 2 <b>x" only the
            // second starts a tag. The length limit counts from '<' to '>', so a body can have up
            // to 39 characters.
            if (end != std::string_view::npos && end - i <= kLongestTag && (lt == std::string_view::npos || lt > end)) {
                if (const std::optional<Tag> tag = parseTag(text.substr(i + 1, end - i - 1))) {
                    if (!tag->closing) {
                        open.push_back({tag->kind, tag->color});
                        restyle();
                        i = end + 1;
                        continue;
                    }
                    // A closing tag closes the innermost open tag of its kind.
                    auto it = std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) { return t.kind == tag->kind; });
                    if (it != open.rend()) {
                        // A reverse iterator's base is one past its element, so next is needed to
                        // erase the tag found. Tags opened after it stay open: in "<b><i>x</b>y"
                        // the y is still italic.
                        open.erase(std::next(it).base());
                        restyle();
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // Copies just one character, so a tag later in the rejected text is still found.
        current.text += text[i];
        ++i;
    }
    // Tags left open simply apply to the end of the text.
    flush();
    return runs;
}

}  // namespace fg
