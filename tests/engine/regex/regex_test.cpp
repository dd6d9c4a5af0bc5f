// Regular expressions over code points, not bytes.
#include "platform/regex.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

TEST(Regex, ClassRangeMatchesWholeCharacters) {
    const Regex han("[一-鿿]");
    using List = std::vector<std::string>;
    EXPECT_EQ(han.findAll("a钓b鱼,鱼!"), (List{"钓", "鱼", "鱼"}));
    EXPECT_EQ(han.findAll("ＡＢ。、émoji 😀"), List{});  // full-width Latin and CJK punctuation lie outside
    EXPECT_EQ(han.findAll("\u4E00\u9FFF\u4DFF\uA000"), (List{"\u4E00", "\u9FFF"}));
    EXPECT_TRUE(han.search("xx鱼"));
    EXPECT_FALSE(han.search("fish"));
}

TEST(Regex, BrokenUtf8IsSkippedNotFatal) {
    const Regex han("[一-鿿]");
    const std::string subject = std::string("\xE9\x92") + "鱼" + "\xFF" + "肉";  // a cut-off character, a stray byte
    EXPECT_EQ(han.findAll(subject), (std::vector<std::string>{"鱼", "肉"}));
}

TEST(Regex, EmptyMatchesAdvanceByOneCharacter) {
    EXPECT_EQ(Regex("x*").findAll("鱼x").size(), 3u);  // before 鱼, "x", at the end
}

TEST(Regex, BadPatternThrowsWithTheReason) {
    try {
        Regex bad("[一-");
        ADD_FAILURE();
    } catch (const RegexError& e) {
        EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
    }
}

}  // namespace
