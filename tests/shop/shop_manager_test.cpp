// Purchases along the three tracks: money, equipment, index, log lines and events.
#include "state/player_state_fixture.h"

#include "services/event_center.h"

#include <gmock/gmock.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

// Records what the two events carried.
struct Listener {
    std::vector<std::string> calls;
    // The item may be null, recorded as "none", when no particular item could be named.
    void Succeeded(Item* item) { calls.push_back("ok:" + (item ? item->DisplayName : std::string("none"))); }
    void Failed(Item* item) { calls.push_back("failed:" + (item ? item->DisplayName : std::string("none"))); }
};

// What an open shop and the tip would hear.
struct Screen {
    // Counts refreshes and keeps tips in order, so a test can see both a missing and a repeated
    // one.
    int refreshes = 0;
    std::vector<std::string> tips;
    void Refresh() { ++refreshes; }
    void Tip(std::string tip) { tips.push_back(std::move(tip)); }
};

// Starts the world, then subscribes a Listener to both purchase events, so each test can compare
// the exact sequence of outcomes. The log is cleared last, which keeps startup lines out of
// lastLine(). A test normally sets the balance, presses a button or key and then checks money,
// equipment, index, log and events together.
struct ShopManagerTest : PlayerStateTest {
    Listener listener;
    void SetUp() override {
        PlayerStateTest::SetUp();
        start();
        shop().PurchaseSuccessful.add(ItemEvent::Handler::bind<&Listener::Succeeded>(&listener));
        shop().PurchaseFailed.add(ItemEvent::Handler::bind<&Listener::Failed>(&listener));
        tw->log.clear();
    }
    std::string lastLine() const { return tw->log.lines.empty() ? std::string() : tw->log.lines.back().text; }
};

// The iron hook costs 50, so an equal balance is enough and leaves 0. The index points at the item
// on offer, not the one equipped: it starts at 1 with the lure in use and moves to 2.
TEST_F(ShopManagerTest, APriceEqualToTheBalanceBuysEquipsAndMovesTheIndexOn) {
    stats().Money = 50.0f;
    shop().OnHookUpgradeButtonPressed();
    EXPECT_EQ(stats().Money, 0.0f);
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/IronHook"));
    EXPECT_EQ(shop().currentHookUpgradeIndex, 2);
    EXPECT_EQ(lastLine(), "Purchase of hook.iron Successful! | Player Balance: $0");
    EXPECT_THAT(listener.calls, ElementsAre("ok:hook.iron"));
    EXPECT_FALSE(store.hasKey("Money")) << "buying does not save";
}

// Half a coin short is still refused, so the balance must not be rounded before the comparison.
TEST_F(ShopManagerTest, TooLittleMoneyFailsNamingTheItemAndChangesNothing) {
    stats().Money = 49.5f;
    shop().OnHookUpgradeButtonPressed();
    EXPECT_EQ(stats().Money, 49.5f);
    EXPECT_EQ(stats().currentHook, load<HookItem>("hooks/Lure"));
    EXPECT_EQ(shop().currentHookUpgradeIndex, 1);
    EXPECT_EQ(lastLine(), "Purchase of hook.iron Failed! | Player Balance: $49.5");
    EXPECT_THAT(listener.calls, ElementsAre("failed:hook.iron"));
}

// The knife track has two entries with the index at 1, hence 0.5. The pocket knife costs 40,
// leaving 960, and moves the index to 2, the track's end. The next press finds nothing to sell:
// the event carries a null item, and both money and index stay as they are.
TEST_F(ShopManagerTest, AFullyBoughtTrackFailsWithNoItemAndShowsFullProgress) {
    stats().Money = 1000.0f;
    EXPECT_FLOAT_EQ(shop().GetKnifeUpgradeProgress(), 0.5f);
    shop().OnKnifeUpgradeButtonPressed();
    EXPECT_TRUE(shop().IsKnifeMaxUpgraded());
    EXPECT_FALSE(shop().IsKnifeUpgradeAvailable());
    EXPECT_EQ(shop().GetKnifeUpgradeProgress(), 1.0f);
    shop().OnKnifeUpgradeButtonPressed();
    EXPECT_EQ(lastLine(), "Purchase Failed! | Player Balance: $960");
    EXPECT_THAT(listener.calls, ElementsAre("ok:knife.pocket", "failed:none"));
    EXPECT_EQ(shop().currentKnifeUpgradeIndex, 2);
}

TEST_F(ShopManagerTest, ProgressIsTheIndexOverTheTrackLengthWithinZeroAndOne) {
    // A fourth entry makes the steps quarters, which a float holds exactly, so the results can be
    // compared with EXPECT_EQ.
    shop().HookUpgrades.push_back(shop().HookUpgrades.back());
    const struct {
        int index;
        float progress;
    } cases[] = {{0, 0.0f}, {1, 0.25f}, {3, 0.75f}, {4, 1.0f}, {7, 1.0f}, {-2, 0.0f}};
    for (const auto& c : cases) {
        shop().currentHookUpgradeIndex = c.index;
        EXPECT_EQ(shop().GetHookUpgradeProgress(), c.progress) << c.index;
    }
    // An empty track counts as fully bought, with progress 1, instead of dividing by a length of
    // zero.
    shop().RodUpgrades.clear();
    EXPECT_TRUE(shop().IsRodMaxUpgraded());
    EXPECT_EQ(shop().GetRodUpgradeProgress(), 1.0f);
}

// The button handler catches the exception from the failed lookup and reports a plain failure
// without touching the 1000 coins. The getter called directly lets the same exception out, so
// other callers have to expect it.
TEST_F(ShopManagerTest, AnErrorWhileBuyingIsSwallowedAndReportedAsAFailureWithNoItem) {
    stats().Money = 1000.0f;
    shop().currentRodUpgradeIndex = -1;  // "available", but there is no such entry
    shop().OnRodUpgradeButtonPressed();
    EXPECT_EQ(lastLine(), "Purchase Failed! | Player Balance: $1000");
    EXPECT_THAT(listener.calls, ElementsAre("failed:none"));
    EXPECT_THROW(shop().GetCurrentRodUpgrade(), std::out_of_range);
}

// Plays one frame per entry: the keys pressed in it (an empty entry leaves them all up).
void pressKeys(TestWorld& tw, std::vector<std::vector<Key>> frames, double dt = 1.0 / 60.0) {
    std::size_t frame = 0;
    tw->setInputPump([&](Input& input) {
        // Every key is released before this frame's keys go down, so a key stays down just for the
        // frames that list it. Tests put an empty entry between two presses to let the key come
        // up.
        for (Key k : {Key::J, Key::K, Key::L}) input.setKey(k, false);
        if (frame < frames.size())
            for (Key k : frames[frame]) input.setKey(k, true);
        ++frame;
    });
    // One frame more than the list, with all keys up, so the next call does not begin with a key
    // still held.
    tw.frames(static_cast<int>(frames.size()) + 1, dt);
    // The pump refers to this function's local variables and must be gone before they are.
    tw->setInputPump(nullptr);
}

// The purchases cost 50, 80 and 40, so 200 leaves 30. Three refreshes for six presses show that
// the presses which merely ask do not redraw the shop. The hook is stored under its asset name,
// IronHook, not under the display key the events carry.
TEST_F(ShopManagerTest, EachKeyBuysOnItsSecondPressHookRodAndKnifeAndSavesAtOnce) {
    stats().Money = 200.0f;
    Screen screen;
    const auto listening = Delegate<void()>::bind<&Screen::Refresh>(&screen);
    EventCenter::Instance().AddEventListener("刷新商店", listening);
    pressKeys(*tw, {{Key::J}, {}, {Key::J}, {}, {Key::K}, {}, {Key::K}, {}, {Key::L}, {}, {Key::L}});
    // The event center is shared and outlives this test, so the handler must go before the local
    // screen it points to.
    EventCenter::Instance().RemoveEventListener("刷新商店", listening);
    EXPECT_THAT(listener.calls, ElementsAre("ok:hook.iron", "ok:rod.carbon", "ok:knife.pocket"));
    EXPECT_EQ(stats().Money, 30.0f);
    EXPECT_EQ(store.getFloat("Money"), 30.0f) << "a key purchase is saved at once";
    EXPECT_EQ(store.getString("CurrentHook"), "IronHook");
    EXPECT_EQ(screen.refreshes, 3) << "and an open shop is redrawn after each purchase";
}

// A first press stores an offer and asks; the same key pressed again within the wait buys it.
// Pressing another key replaces the offer, which is why L, K, L asks three times and buys nothing.
TEST_F(ShopManagerTest, AKeyPurchaseAsksOnceAndBuysOnlyOnTheSameKeysSecondPressInTime) {
    struct Case {
        const char* what;
        std::vector<std::vector<Key>> frames;
        double dt;  // a frame's time
        std::vector<std::string> tips;
        std::vector<std::string> calls;
    };
    const std::string askKnife = "再按一次 L：花 40 买knife.pocket", askRod = "再按一次 K：花 80 买rod.carbon";
    const std::vector<Case> cases = {
        {"one press only asks", {{Key::L}}, 1.0 / 60.0, {askKnife}, {}},
        {"a second press buys and says so", {{Key::L}, {}, {Key::L}}, 1.0 / 60.0, {askKnife, "买到了knife.pocket"},
         {"ok:knife.pocket"}},
        {"another key in between asks about its own offer", {{Key::L}, {}, {Key::K}, {}, {Key::L}}, 1.0 / 60.0,
         {askKnife, askRod, askKnife}, {}},
    };
    // Past the wait (3 s of real time) with nothing pressed, then L again.
    std::vector<std::vector<Key>> late(200);
    // First and last of 200 frames: the presses lie 199 frames apart, about 3.3 s at 60 frames a
    // second, just past the wait.
    late.front() = late.back() = {Key::L};
    const std::vector<Case> all = [&] {
        std::vector<Case> v = cases;
        v.push_back({"a second press after the wait asks again", late, 1.0 / 60.0, {askKnife, askKnife}, {}});
        return v;
    }();
    // The buying case moves the index past the pocket knife, so it is put back before each case,
    // along with the money and the recorded calls.
    const std::int32_t knifeOffered = shop().currentKnifeUpgradeIndex;  // the pocket knife
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        stats().Money = 100.0f;
        shop().currentKnifeUpgradeIndex = knifeOffered;
        listener.calls.clear();
        Screen screen;
        const auto listening = Delegate<void(std::string)>::bind<&Screen::Tip>(&screen);
        EventCenter::Instance().AddEventListener<std::string>("提示文本", listening);
        pressKeys(*tw, c.frames, c.dt);
        // 201 frames without a key, about 3.35 s, let an open offer lapse; otherwise the next
        // case's first L could count as the second press. The tip listener is still attached, so a
        // tip shown on expiry would fail the comparison.
        pressKeys(*tw, std::vector<std::vector<Key>>(200));  // what was asked runs out between cases
        EventCenter::Instance().RemoveEventListener<std::string>("提示文本", listening);
        EXPECT_EQ(screen.tips, c.tips);
        EXPECT_EQ(listener.calls, c.calls);
        // A purchase takes the knife's 40 from 100; a case that just asks must leave the balance
        // whole.
        EXPECT_EQ(stats().Money, c.calls.empty() ? 100.0f : 60.0f);
    }
}

// The balance is checked on the first press, so a single J already gives the failure event and a
// tip with the shortfall: 50 - 20 = 30.
TEST_F(ShopManagerTest, AKeyThatCannotBuyIsRefusedAtOnceWithoutAsking) {
    stats().Money = 20.0f;  // the iron hook costs 50
    Screen screen;
    const auto listening = Delegate<void(std::string)>::bind<&Screen::Tip>(&screen);
    EventCenter::Instance().AddEventListener<std::string>("提示文本", listening);
    pressKeys(*tw, {{Key::J}});
    EventCenter::Instance().RemoveEventListener<std::string>("提示文本", listening);
    EXPECT_THAT(screen.tips, ElementsAre("金币不足：hook.iron需要 $50，还差 $30"));
    EXPECT_THAT(listener.calls, ElementsAre("failed:hook.iron"));
}

TEST_F(ShopManagerTest, ARefusedPurchaseSaysWhatIsMissing) {
    Screen screen;
    const auto listening = Delegate<void(std::string)>::bind<&Screen::Tip>(&screen);
    EventCenter::Instance().AddEventListener<std::string>("提示文本", listening);
    stats().Money = 20.0f;
    shop().OnHookUpgradeButtonPressed();  // the iron hook costs 50
    // An index equal to the track length means everything is bought, so this refusal has no price
    // to name and passes a null item.
    shop().currentRodUpgradeIndex = static_cast<std::int32_t>(shop().RodUpgrades.size());
    shop().OnRodUpgradeButtonPressed();
    EventCenter::Instance().RemoveEventListener<std::string>("提示文本", listening);
    // Without a text table the tips stay in Chinese, naming the item by its key.
    EXPECT_THAT(screen.tips, ElementsAre("金币不足：hook.iron需要 $50，还差 $30", "鱼竿已经是最好的了"));
    EXPECT_THAT(listener.calls, ElementsAre("failed:hook.iron", "failed:none"));
}

TEST_F(ShopManagerTest, AListenerRemovesItselfAndContentWiredListenersRunAfterCodeOnes) {
    // A handler bound anew removes the one added in SetUp, so handlers compare by object and
    // method. The second removal finds nothing and returns false.
    EXPECT_TRUE(shop().PurchaseFailed.remove(ItemEvent::Handler::bind<&Listener::Failed>(&listener)));
    EXPECT_FALSE(shop().PurchaseFailed.remove(ItemEvent::Handler::bind<&Listener::Failed>(&listener)));
    shop().PurchaseFailed.wired.add(EventList::Handler::bind<&PlayerStats::Save>(&stats()));
    stats().Money = 1.0f;
    shop().OnHookUpgradeButtonPressed();
    EXPECT_TRUE(listener.calls.empty());
    // Buying through the button does not save by itself, so the stored balance can come just from
    // the wired handler.
    EXPECT_EQ(store.getFloat("Money"), 1.0f) << "the wired PlayerStats.Save ran";
}

// Checked without running a frame: the second shop asks for its object's removal as soon as it is
// added, and Instance still points to the first one.
TEST_F(ShopManagerTest, ASecondShopDestroysItsOwnObject) {
    ShopManager* first = &shop();
    GameObject* copy = world().createObject("Shop 2");
    copy->addComponent<ShopManager>();
    EXPECT_TRUE(copy->destroyRequested());
    EXPECT_EQ(ShopManager::Instance.get(), first);
}

}  // namespace
