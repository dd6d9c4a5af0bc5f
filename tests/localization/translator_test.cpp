// Translators: the text chosen at start, watching labels in real time, and failures.
#include "localization/rich_text_ui_translator.h"
#include "localization/text_translator.h"

#include "localization_world.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Places translators on labels and checks which text each label shows after some frames. A
// translator picks its text in the frame after it is placed, either from its own fields or by
// using its English field as a key into the table. One that watches then compares the label with
// the last content it wrote, at intervals of real time, and translates what has changed. Tests
// therefore configure a label, run a frame and read the label back.
const std::string kTable = localizingXml({
    {"Start", "开始", "Start"},
    {"Shop", "商店", "Shop"},
    {"OnlyChinese", "只有中文", nullptr},
});

// Filled by position: {kBoth} alone means own fields, no table and no watching, and a second or
// third value turns on the table or the watching.
struct LabelSetup {
    std::vector<LanguageField> fields;
    bool fromTable = false;
    bool watching = false;
};

struct TranslatorTest : ::testing::Test {
    LocalizationWorld w{kTable};
    Text* label = nullptr;

    // The object stays inactive until the label text and all translator settings are in place, so
    // activation sees them complete. The label member then points to the newest label, and an
    // earlier one can no longer be reached through it.
    template <class T = TextTranslator>
    T& makeLabel(const std::string& text, const LabelSetup& setup) {
        GameObject* o = w.world().createObject("Label");
        o->setActive(false);
        label = o->addComponent<Text>();
        label->setText(text);
        T* t = o->addComponent<T>();
        t->fields = setup.fields;
        t->useLocalizationInFile = setup.fromTable;
        t->keepingLocalizing = setup.watching;
        o->setActive(true);
        return *t;
    }
    void frames(int n, double dt = 0.05) { w.tw->frames(n, dt); }
};

// Level and text must match on the same line, so a warning with the same words does not count.
bool loggedError(const CaptureSink& log, std::string_view part) {
    for (const LogLine& line : log.lines)
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

const std::vector<LanguageField> kBoth{{MLanguage::CN, "开始游戏"}, {MLanguage::EN, "Start"}};

TEST_F(TranslatorTest, OwnFieldsFollowTheSelectorAndNeverReadTheTable) {
    w.placeSelector(MLanguage::EN);
    makeLabel("placeholder", {kBoth});
    frames(1);
    EXPECT_EQ(label->text(), "Start");
    // The table file exists in this world, yet showing an own field must not cause it to be read.
    EXPECT_FALSE(Localizor::inited);

    // Constructing a second world resets the localization statics while the first is still alive,
    // so the selector placed next is the one in force. The first world is not used after this.
    LocalizationWorld cn(kTable);
    cn.placeSelector(MLanguage::CN);
    GameObject* o = cn.world().createObject("Label");
    auto* chinese = o->addComponent<Text>();
    // The object is already active here. Setting the fields after adding the component still
    // works, because they are read in the next frame.
    o->addComponent<TextTranslator>()->fields = kBoth;
    cn.tw->frames(1);
    EXPECT_EQ(chinese->text(), "开始游戏");
}

TEST_F(TranslatorTest, TableTranslatesTheEnglishEntryAndGivesEmptyWithoutATranslation) {
    LanguageSelector& selector = w.placeSelector(MLanguage::CN);
    // With the table on, the English field "Shop" is the key even though the language is Chinese,
    // and the Chinese field is ignored.
    makeLabel("x", {{{MLanguage::CN, "unused"}, {MLanguage::EN, "Shop"}}, true});
    frames(1);
    EXPECT_EQ(label->text(), "商店");

    selector.language = MLanguage::EN;
    // The key exists but has no English text. The label becomes empty instead of keeping "x" or
    // showing the key.
    makeLabel("x", {{{MLanguage::EN, "OnlyChinese"}}, true});
    frames(1);
    EXPECT_EQ(label->text(), "");
}

TEST_F(TranslatorTest, WatchingLabelTranslatesNewTextWithinOneRealTimeInterval) {
    LanguageSelector& selector = w.placeSelector(MLanguage::CN);
    auto& t = makeLabel<RichTextUiTranslator>("x", {{{MLanguage::EN, "Start"}}, true, true});
    frames(1);
    EXPECT_EQ(label->text(), "开始");

    // The language changes; nothing is re-run, only text written afterwards follows it.
    selector.language = MLanguage::EN;
    w.world().setTimeScale(0.0f);  // checks run on real time
    label->setText("Shop");
    frames(8);  // 0.4 s: no check yet
    EXPECT_EQ(label->text(), "Shop");
    // The language that counts is the one at the moment of the check, not the one in force when
    // the text was written.
    selector.language = MLanguage::CN;
    frames(3);  // past 0.5 s
    EXPECT_EQ(label->text(), "商店");
    EXPECT_EQ(t.lastContent, std::optional<std::string>("商店"));  // so it is not translated again

    label->setText("Not in the table");
    // 11 frames of 0.05 s make 0.55 s, longer than one interval, so a check falls inside them
    // wherever the last one was.
    frames(11);
    EXPECT_EQ(label->text(), "");
}

TEST_F(TranslatorTest, WithoutWatchingLaterTextStaysAsWritten) {
    w.placeSelector(MLanguage::CN);
    makeLabel("x", {kBoth});
    frames(1);
    label->setText("Shop");
    // 40 frames are 2 s, enough for several checks if the label were watched.
    frames(40);
    EXPECT_EQ(label->text(), "Shop");
}

TEST_F(TranslatorTest, MissingEntryForTheLanguageLeavesTheLabelAndStartsNoWatch) {
    w.placeSelector(MLanguage::EN);
    auto& t = makeLabel("as placed", {{{MLanguage::CN, "只有中文"}}, false, true});
    frames(1);
    EXPECT_EQ(label->text(), "as placed");
    // Watching was asked for, but it does not start when the first text could not be chosen, so
    // the text written below stays.
    EXPECT_FALSE(t.textMonitor);
    EXPECT_TRUE(loggedError(w.log(), "has no EN entry"));
    label->setText("Shop");
    frames(20);
    EXPECT_EQ(label->text(), "Shop");
}

TEST(TranslatorWithoutHost, ShowsTheChineseFieldWithLineBreaks) {
    resetLocalization();
    TestWorld bare;  // no LocalizationHost: no selector can be found or made
    GameObject* o = bare->createObject("Label");
    auto* text = o->addComponent<Text>();
    // The Chinese field is found by its language, not by its position, and its written \n becomes
    // a real line break without the table being involved.
    o->addComponent<TextTranslator>()->fields = {{MLanguage::EN, "Two lines"}, {MLanguage::CN, "两\\n行"}};
    bare.frames(1);
    EXPECT_EQ(text->text(), "两\n行");
}

TEST_F(TranslatorTest, ResetMakesOneUndefinedEntryPerLanguageWithTheLabelAsEnglish) {
    auto& t = makeLabel("Exit", {});
    // Called directly, with no frame run: it fills the empty field list and takes the English text
    // from the label beside it.
    t.Reset();
    ASSERT_EQ(t.fields.size(), 2u);
    EXPECT_EQ(t.CNField().explain, "undefined");
    EXPECT_EQ(t.ENField().explain, "Exit");
    EXPECT_EQ(t.fields[0].language, MLanguage::CN);
}

TEST_F(TranslatorTest, TranslatorWithoutALabelReportsIt) {
    GameObject* o = w.world().createObject("No label");
    o->addComponent<TextTranslator>()->fields = kBoth;
    // The frame completes in spite of the missing label; the problem shows only in the log.
    frames(1);
    EXPECT_TRUE(loggedError(w.log(), "needs a Text label"));
}

}  // namespace
