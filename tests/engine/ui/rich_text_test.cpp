// Rich-text tags split a label into styled runs.
#include "platform/ui.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

// The grey base differs from the red and green in its first three channels, so a run that lost its
// tag's colour, or kept one too long, compares unequal.
const glm::vec4 kBase{0.9f, 0.9f, 0.9f, 1.0f};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

// The defaults are the style the tests parse with, so an expected run names just what its tags
// change.
TextRun run(std::string text, glm::vec4 color = kBase, bool bold = false, bool italic = false) {
    return TextRun{std::move(text), color, bold, italic};
}

TEST(RichTextTest, TagsStyleTheirStretchOfText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Worked values: alpha 80 in hex is 128, hence 128/255; the short form doubles each digit, so
    // F80 reads as FF 88 00 and green is 136/255. Closing an inner colour returns to the enclosing
    // one, not to the base. Empty text gives no runs at all.
    const Case cases[] = {
        {"plain", {run("plain")}},
        {"", {}},
        {"<b>bold</b> text", {run("bold", kBase, true), run(" text")}},
        {"<i>it</i>", {run("it", kBase, false, true)}},
        {"a <color=#FF0000>red</color> b", {run("a "), run("red", kRed), run(" b")}},
        {"<color=#ff000080>half</color>", {run("half", {1, 0, 0, 128 / 255.0f})}},
        {"<color=#F80>short</color>", {run("short", {1, 136 / 255.0f, 0, 1})}},
        {"<color=red>named</color><color=\"#00FF00\">quoted</color>", {run("named", kRed), run("quoted", kGreen)}},
        {"<B>upper</B>", {run("upper", kBase, true)}},
        {"<b><color=#00FF00>g</color>b</b>", {run("g", kGreen, true), run("b", kBase, true)}},
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>", {run("r", kRed), run("g", kGreen), run("r", kRed)}},
        // Overlapping tags: a closing tag closes the innermost open tag of its kind.
        {"<b>1<color=red>2</b>3</color>", {run("1", kBase, true), run("2", kRed, true), run("3", kRed)}},
        {"<b>open to the end", {run("open to the end", kBase, true)}},
        {"<b></b>merged <b></b>runs", {run("merged runs")}},
    };
    // Whole vectors are compared, so where the runs split counts as much as their text: neighbours
    // of equal style must come back as one run, as in "merged runs".
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.text, kBase), c.runs) << c.text;
}

TEST(RichTextTest, WhatIsNotATagIsText) {
    // Each entry breaks one rule: a close with nothing open, an unknown name, a bad or absent
    // colour value, a space inside the tag, or no closing bracket.
    const char* literal[] = {
        "stray </b> close",
        "1 < 2 and 3 > 2",
        "<size=30>unknown</size>",
        "<color=#12>bad colour</color>",
        "<color=nocolor>x</color>",
        "<color>no value</color>",
        "<b >spaced</b >",
        "<<b>>",
        "unclosed <b",
    };
    for (const char* text : literal) {
        const std::vector<TextRun> runs = parseRichText(text, kBase);
        std::string joined;
        for (const TextRun& r : runs) joined += r.text;
        // The one entry with a real tag inside: the first "<" is text, "<b>" opens bold, and the
        // last ">" is bold text, which makes two runs.
        if (std::string(text) == "<<b>>") {
            EXPECT_EQ(runs, (std::vector<TextRun>{run("<"), run(">", kBase, true)})) << text;
            continue;
        }
        // A rejected tag must not split the text either, so the whole string is one run in the
        // base style.
        EXPECT_EQ(runs, std::vector<TextRun>{run(text)}) << text;
    }
}

TEST(RichTextTest, TagColoursFadeWithTheLabel) {
    const glm::vec4 faded{0.9f, 0.9f, 0.9f, 0.25f};
    // The tag's green is opaque by itself, yet it comes out with the label's alpha of 0.25. With
    // baseBold set, both runs are bold without a tag.
    const std::vector<TextRun> runs = parseRichText("a<color=#00FF00>b</color>", faded, /*baseBold=*/true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], run("a", faded, true));
    EXPECT_EQ(runs[1], run("b", {0, 1, 0, 0.25f}, true));
}

}  // namespace
