// Line breaking and alignment, measured with a fixed-width stand-in font.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

// 10 px per character (code point); bold characters are 12 px.
float measure(std::string_view s, const TextRun& run) {
    float n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a three-byte
    // Chinese character measures 10 px, not 30.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n * (run.bold ? 12.0f : 10.0f);
}

// Joins the segments of each line, so breaks can be compared without regard to styles. A line
// without segments stays in the list as an empty string.
std::vector<std::string> lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const LaidLine& l : layout.lines) {
        std::string s;
        for (const LaidSegment& seg : l.segments) s += seg.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, BreaksAtSpacesBetweenCjkCharactersAndAtNewlines) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // At 10 px a character "hello world" is 110 px, so a line that fills the limit exactly still
    // fits. In the 20 px case the comma may not start a line, so it takes the character before it
    // down too. A word wider than the limit, 120 px in 50, stays whole and sticks out.
    const Case cases[] = {
        {"hello world", 70, {"hello", "world"}},
        {"hello world", 110, {"hello world"}},
        {"hello world", 0, {"hello world"}},  // no wrapping
        {"钓鱼厨房钓鱼", 40, {"钓鱼厨房", "钓鱼"}},
        {"钓鱼，厨房。", 20, {"钓", "鱼，", "厨", "房。"}},  // punctuation never starts a line
        {"a verylongword b", 50, {"a", "verylongword", "b"}},
        {"one\ntwo\n\nfour", 0, {"one", "two", "", "four"}},
        {"Fish 钓鱼", 55, {"Fish", "钓鱼"}},
        {"  indented", 0, {"  indented"}},  // spaces the text starts with stay
        {"wrap   here", 50, {"wrap", "here"}},  // spaces at a wrap go
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(layoutText({TextRun{c.text}}, c.maxWidth, TextAlignment::UpperLeft, measure)), c.lines)
            << c.text << " in " << c.maxWidth;
}

TEST(TextLayoutTest, AWordInSeveralStylesBreaksAsOneWord) {
    // "big " takes 40 px and "Fish" 24 + 20 = 44 px, together more than the limit of 60, so the
    // word moves down whole although its style changes in the middle.
    const std::vector<TextRun> runs{TextRun{"big "}, TextRun{"Fi", glm::vec4(1), true}, TextRun{"sh"}};
    const TextLayout layout = layoutText(runs, 60, TextAlignment::UpperLeft, measure);
    ASSERT_EQ(lines(layout), (std::vector<std::string>{"big", "Fish"}));
    ASSERT_EQ(layout.lines[1].segments.size(), 2u);
    // A segment refers to its run by index in the input, which is how its style is found again:
    // run 1 is the bold "Fi".
    EXPECT_EQ(layout.lines[1].segments[0].run, 1u);
    EXPECT_EQ(layout.lines[1].segments[1].x, 24.0f);  // after two bold characters
    EXPECT_EQ(layout.lines[1].width, 44.0f);
}

TEST(TextLayoutTest, LinesAreAlignedInTheBlock) {
    struct Case {
        TextAlignment alignment;
        float shortLineX;
    };
    // "wide line" is 90 px, "ab" 20 px.
    const Case cases[] = {{TextAlignment::UpperLeft, 0}, {TextAlignment::MiddleCenter, 35}, {TextAlignment::LowerRight, 70}};
    for (const Case& c : cases) {
        // With no maximum width the block is as wide as its widest line, 90 px. That leaves "ab"
        // 70 px to spare: none of it goes to the left for a left alignment, half (35) for a
        // centred one and all of it for a right one.
        const TextLayout layout = layoutText({TextRun{"wide line\nab"}}, 0, c.alignment, measure);
        EXPECT_EQ(layout.width, 90.0f);
        EXPECT_EQ(layout.lines[1].segments[0].x, c.shortLineX) << static_cast<int>(c.alignment);
    }
    EXPECT_EQ(verticalFactor(TextAlignment::LowerCenter), 1.0f);
    EXPECT_EQ(horizontalFactor(TextAlignment::MiddleRight), 1.0f);
}

}  // namespace
