/*
 * Turns styled runs into positioned segments in two steps: splitItems cuts the UTF-8 text into
 * words, runs of spaces and newlines, then layoutText fills lines greedily with them, taking
 * widths from the caller's measure callback. Pieces refer to their run by index, so a word may
 * pass through several styles and still wrap as one unit. Positions are laid out from the left
 * edge first and shifted for alignment at the end, once the widest line is known.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace fg {

namespace {

// Decodes one UTF-8 code point at `i` and advances past it; a malformed or cut-off
// sequence counts as a one-byte character so that nothing is lost.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    // The caller keeps i below s.size(). At least one byte is consumed per call, which is what
    // ends the loop in splitItems.
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of bytes that follow: 0xE3 gives 2, so E3 80 81 is read as
    // one character, 0x3001.
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The length is tested before s[i + k] is read. Runs are decoded one by one, so a sequence
    // split between two runs counts as cut off.
    bool ok = extra > 0 && i + extra < s.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!ok) {
        ++i;
        return b;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    char32_t cp = b & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

// Closing punctuation and marks that may not start a line.
bool isCjkPunctuation(char32_t c) {
    // Between 0x3009 and 0x3011 closing brackets have odd code points and opening ones even, so
    // the parity test leaves opening brackets free to start a line.
    return (c >= 0x3001 && c <= 0x3003) || (c >= 0x3009 && c <= 0x3011 && c % 2 == 1) || c == 0xFF01 || c == 0xFF09 ||
           c == 0xFF0C || c == 0xFF0E || c == 0xFF1A || c == 0xFF1B || c == 0xFF1F || c == 0xFF5D;
}

// Characters between which a line may break.
bool isCjk(char32_t c) {
    // These ranges also contain the punctuation above, so splitItems has to test isCjkPunctuation
    // first.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Piece {
    std::size_t run;
    std::string text;
};

enum class ItemKind { Word, Space, Newline };

// The unit of wrapping, never split over two lines. A Newline has no pieces.
struct Item {
    ItemKind kind;
    std::vector<Piece> pieces;

    void append(std::size_t run, std::string_view ch) {
        // Joins characters of one run, so that measure is given whole stretches instead of single
        // characters.
        if (!pieces.empty() && pieces.back().run == run) pieces.back().text += ch;
        else pieces.push_back({run, std::string(ch)});
    }
};

// Words (letters of one or more styles, or one CJK character with the punctuation after
// it), runs of spaces and line breaks.
std::vector<Item> splitItems(const std::vector<TextRun>& runs) {
    // What the last item can still take: Word accepts letters and closing punctuation, Cjk closing
    // punctuation only. It is declared outside the loop over runs, so a word continues through a
    // change of style.
    enum class Open { None, Word, Cjk } open = Open::None;
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view s = runs[r].text;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t start = i;
            const char32_t c = nextCodePoint(s, i);
            const std::string_view ch = s.substr(start, i - start);
            if (c == '\n') {
                items.push_back({ItemKind::Newline, {}});
                open = Open::None;
            } else if (c == ' ' || c == '\t') {
                // Spaces of neighbouring runs join one item, so layoutText never has to remember
                // more than one pending item.
                if (items.empty() || items.back().kind != ItemKind::Space) items.push_back({ItemKind::Space, {}});
                items.back().append(r, ch);
                open = Open::None;
            } else if (isCjkPunctuation(c) && open != Open::None) {
                // open stays as it was: after a Word, letters behind the mark still join it; after
                // a Cjk character they start a new item.
                items.back().append(r, ch);
            } else if (isCjk(c)) {
                items.push_back({ItemKind::Word, {}});
                items.back().append(r, ch);
                open = Open::Cjk;
            } else {
                if (open != Open::Word) items.push_back({ItemKind::Word, {}});
                items.back().append(r, ch);
                open = Open::Word;
            }
        }
    }
    return items;
}

}  // namespace

float horizontalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft: case TextAlignment::MiddleLeft: case TextAlignment::LowerLeft: return 0.0f;
        case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return 0.5f;
        default: return 1.0f;
    }
}

float verticalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight: return 0.0f;
        case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return 0.5f;
        default: return 1.0f;
    }
}

TextLayout layoutText(const std::vector<TextRun>& runs, float maxWidth, TextAlignment alignment,
                      const MeasureText& measure) {
    const std::vector<Item> items = splitItems(runs);
    TextLayout layout;
    // One line exists from the start, so empty text yields a single empty line and back() is valid
    // throughout.
    layout.lines.emplace_back();
    float x = 0.0f;
    bool wrapped = false;           // the current line began at a wrap
    const Item* pending = nullptr;  // spaces waiting for the next word

    auto width = [&](const Item& item) {
        float w = 0.0f;
        for (const Piece& p : item.pieces) w += measure(p.text, runs[p.run]);
        return w;
    };
    auto place = [&](const Item& item) {
        LaidLine& line = layout.lines.back();
        for (const Piece& p : item.pieces) {
            // Neighbouring items of one run share a segment, which keeps the x of its first piece.
            if (!line.segments.empty() && line.segments.back().run == p.run) line.segments.back().text += p.text;
            else line.segments.push_back({p.run, p.text, x});
            x += measure(p.text, runs[p.run]);
        }
        // Spaces are placed only right before a word, so the width ends at the last word.
        line.width = x;
    };
    auto newLine = [&](bool atWrap) {
        layout.lines.emplace_back();
        x = 0.0f;
        pending = nullptr;
        wrapped = atWrap;
    };

    for (const Item& item : items) {
        switch (item.kind) {
            case ItemKind::Newline: newLine(false); break;
            case ItemKind::Space: pending = &item; break;
            case ItemKind::Word: {
                const float w = width(item);
                const float space = pending ? width(*pending) : 0.0f;
                // With maxWidth 100, x 60 and a space of 5, a word of 35 fits exactly and one of
                // 36 wraps. The test for segments keeps an overlong first word from leaving an
                // empty line above it.
                if (maxWidth > 0.0f && !layout.lines.back().segments.empty() && x + space + w > maxWidth) newLine(true);
                // Spaces at a wrap are dropped; spaces the text starts a line with are kept.
                if (pending && !(wrapped && layout.lines.back().segments.empty())) place(*pending);
                pending = nullptr;
                place(item);
                break;
            }
        }
    }

    // Alignment works within the widest line, not within maxWidth: in a block 100 wide, a centred
    // line of 60 moves right by 20.
    for (const LaidLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    const float h = horizontalFactor(alignment);
    for (LaidLine& line : layout.lines)
        for (LaidSegment& s : line.segments) s.x += (layout.width - line.width) * h;
    return layout;
}

}  // namespace fg
