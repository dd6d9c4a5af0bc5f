// The inventory label: balance, both lists' fill and the next fish's value.
#include "shop/inventory_ui.h"
#include "state/player_state_fixture.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Puts an InventoryUI and its Text on one object beside a started player state, then changes the
// balance or the fish lists, steps a frame and reads the label. The label follows the state only
// when a frame runs, so each change needs one before it is checked.
struct InventoryUITest : PlayerStateTest {
    Text* label = nullptr;
    InventoryUI* display = nullptr;
    void SetUp() override {
        PlayerStateTest::SetUp();
        inventoryFields = R"("saveId": "P", "bao": true)";
        start();
        GameObject* o = world().createObject("Inventory");
        label = o->addComponent<Text>();
        display = o->addComponent<InventoryUI>();
        tw->frames(1);
    }
};

TEST_F(InventoryUITest, ThreeLinesWithoutScaledFishAndTheNextFishValueAsAFourth) {
    EXPECT_EQ(label->text(), "Money: $10\nUnscaled Fish: 0 / 5\nScaled Fish: 0 / 5");

    inventory().AddUnScaledFish(caught("Salmon"));
    inventory().AddScaledFish(caught("Salmon", true, 12));
    // The value line names the first scaled fish, 12, not this later one and not the sum of 17.
    inventory().AddScaledFish(caught("Sardine", true, 5));
    stats().Money = 99.5f;
    tw->frames(1);
    EXPECT_EQ(label->text(), "Money: $99.5\nUnscaled Fish: 1 / 5\nScaled Fish: 2 / 5\nValue of Next Fish: 12");
}

TEST_F(InventoryUITest, WhileSwitchedOffTheLabelKeepsItsText) {
    display->displayAllItems = false;
    label->setText("kept");
    // Changed while the display is off. The $3 after switching it on shows that the label catches
    // up with the current balance.
    stats().Money = 3.0f;
    tw->frames(1);
    EXPECT_EQ(label->text(), "kept");
    display->displayAllItems = true;
    tw->frames(1);
    EXPECT_EQ(label->text(), "Money: $3\nUnscaled Fish: 0 / 5\nScaled Fish: 0 / 5");
}

TEST_F(InventoryUITest, WithoutAPlayerStateItWarnsOnceAndLeavesTheLabel) {
    world().destroy(&stats().gameObject());
    // Lets the removal of the player state go through before the lonely label is made.
    tw->frames(1);
    GameObject* o = world().createObject("Lonely");
    Text* other = o->addComponent<Text>();
    o->addComponent<InventoryUI>();
    tw->frames(3);
    EXPECT_EQ(other->text(), "");
    // Three frames would give three warnings if it warned on each. The quoted name leaves out the
    // fixture's own label, which has lost its player state as well.
    EXPECT_EQ(std::count_if(tw->log.lines.begin(), tw->log.lines.end(),
                            [](const LogLine& l) {
                                return l.level == LogLevel::Warning && l.text.find("'Lonely'") != std::string::npos;
                            }),
              1);
}

}  // namespace
