/*
 * Builds the menus from text held in this header, writes them into a BoatWorld's directory and
 * instantiates them over its deck. menusTemplate() fills the three panel markers of kMenusTemplate
 * from shopPanel(), and the MenuWorld constructor then resets the localization statics, writes the
 * files, sets up the host and the input, adds the shop and loads the menus, in that order. A test
 * drives the result with click() and reads it back with at(), text() and shown(), all of which
 * take paths below "Menus/". The localization state is static, so it is cleared at both ends of a
 * MenuWorld's life.
 */
#pragma once
// The deck of boat_world.h with the menus as content builds them: one template holding
// the main menu, the in-game panel (labels, buttons, both control sets) and the shop
// menu with its three panels, instantiated over the deck; a shop manager with three
// tracks of in-memory records; the localization table for the item titles; the UI
// system, so buttons are clicked by path as a player (or a script) clicks them.
#include "boat/in_game_button.h"
#include "boat/main_menu.h"
#include "boat_world.h"
#include "engine/render/render_wiring.h"
#include "engine/ui/ui_system.h"
#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/localizor.h"
#include "shop/shop_manager.h"
#include "shop/shop_menu.h"

#include <memory>
#include <string>

namespace boat_test {

// The PANEL(...) markers near the end are not JSON, so this text can be parsed only after
// menusTemplate() has replaced them. Objects refer to each other by full path from the root, so
// renaming one means changing each path that mentions it, here and in the tests. The shop and the
// Fishing object start inactive.
inline constexpr const char* kMenusTemplate = R"({"object": {"name": "Menus", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "View Point", "position": [0, -3]},
    {"name": "Main Menu", "components": [
      {"type": "Image"},
      {"type": "MainMenu", "startingPoint": "Menus/View Point", "inGameButton": "Menus/In-Game"}],
     "children": [
      {"name": "Start", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/Main Menu", "component": "MainMenu", "method": "GameStart"}]}]}]},
    {"name": "In-Game", "components": [
      {"type": "InGameButton", "shopButton": "Menus/In-Game/Shop", "exitButton": "Menus/In-Game/Exit",
       "moneyText": "Menus/In-Game/Money", "fishText": "Menus/In-Game/Fish", "scaledText": "Menus/In-Game/Meat",
       "shopMenu": "Menus/Shop", "MainPlane": "Menus/Main Menu", "startingPoint": "Menus/View Point",
       "Ship": "Menus/In-Game/Ship", "Fishing": "Menus/In-Game/Fishing"}],
     "children": [
      {"name": "Shop", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/In-Game", "component": "InGameButton", "method": "OnShopButtonPress"}]}]},
      {"name": "Exit", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/In-Game", "component": "InGameButton", "method": "OnExitButtonPress"}]}]},
      {"name": "Video", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/In-Game", "component": "InGameButton", "method": "AddMoney"}]}]},
      {"name": "Money", "components": [{"type": "UIRect"}, {"type": "Text"}]},
      {"name": "Fish", "components": [{"type": "UIRect"}, {"type": "Text"}]},
      {"name": "Meat", "components": [{"type": "UIRect"}, {"type": "Text"}]},
      {"name": "Ship"},
      {"name": "Fishing", "active": false}]},
    {"name": "Shop", "active": false, "components": [
      {"type": "ShopMenu", "exitButton": "Menus/Shop/Exit", "InGameButton": "Menus/In-Game",
       "BalanceText": "Menus/Shop/Balance",
       "knifeUpgradeTitleText": "Menus/Shop/Knife/Title", "knifeUpgradeCostText": "Menus/Shop/Knife/Cost",
       "knifeUpgradeImage": "Menus/Shop/Knife/Image", "knifeUpgradeProgressBar": "Menus/Shop/Knife/Bar",
       "knifeUpgradeButton": "Menus/Shop/Knife/Buy",
       "rodUpgradeTitleText": "Menus/Shop/Rod/Title", "rodUpgradeCostText": "Menus/Shop/Rod/Cost",
       "rodUpgradeImage": "Menus/Shop/Rod/Image", "rodUpgradeProgressBar": "Menus/Shop/Rod/Bar",
       "rodUpgradeButton": "Menus/Shop/Rod/Buy",
       "hookUpgradeTitleText": "Menus/Shop/Hook/Title", "hookUpgradeCostText": "Menus/Shop/Hook/Cost",
       "hookUpgradeImage": "Menus/Shop/Hook/Image", "hookUpgradeProgressBar": "Menus/Shop/Hook/Bar",
       "hookUpgradeButton": "Menus/Shop/Hook/Buy"}],
     "children": [
      {"name": "Exit", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/Shop", "component": "ShopMenu", "method": "OnExitButtonPressed"}]}]},
      {"name": "Video", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menus/Shop", "component": "ShopMenu", "method": "AddMoney"}]}]},
      {"name": "Balance", "components": [{"type": "UIRect"}, {"type": "Text"}]},
      PANEL(Knife), PANEL(Rod), PANEL(Hook)]}]}})";

// One shop panel of the template above.
inline std::string shopPanel(const std::string& track) {
    const std::string at = "Menus/Shop/" + track;
    // The track name goes into both the object name and the button's handler: "Knife" gives an
    // object Knife whose Buy button calls OnKnifeUpgradeButtonPressed. The child names Title,
    // Cost, Image, Bar and Buy have to match the paths that the ShopMenu component lists in
    // kMenusTemplate.
    return R"({"name": ")" + track + R"(", "children": [
        {"name": "Title", "components": [{"type": "UIRect"}, {"type": "Text"}]},
        {"name": "Cost", "components": [{"type": "UIRect"}, {"type": "Text"}]},
        {"name": "Image", "components": [{"type": "UIRect"}, {"type": "Image"}]},
        {"name": "Bar", "components": [{"type": "UIRect"}, {"type": "Slider"}]},
        {"name": "Buy", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button",
          "onClick": [{"target": "Menus/Shop", "component": "ShopMenu", "method": "On)" +
           track + R"(UpgradeButtonPressed"}]}]}]})";
}

// Expands the markers into real panels. The commas between them stay in the template, so each
// panel text must be one JSON object without a trailing comma.
inline std::string menusTemplate() {
    std::string text = kMenusTemplate;
    for (const char* track : {"Knife", "Rod", "Hook"}) {
        const std::string marker = std::string("PANEL(") + track + ")";
        // The marker must be present: for a missing one find() gives npos and replace() throws
        // std::out_of_range, so a track renamed in one place fails at once. "PANEL(Rod)" is 10
        // characters, and exactly those are replaced.
        text.replace(text.find(marker), marker.size(), shopPanel(track));
    }
    return text;
}

// The five ids are the display names given to the five shop records in MenuWorld. A record added
// there needs a row here if its title is to be translated.
inline constexpr const char* kItemTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Localizing>
  <Data><UniqueID>knife.1</UniqueID><CN>黄油刀</CN><EN>Butter Knife</EN></Data>
  <Data><UniqueID>knife.2</UniqueID><CN>折叠刀</CN><EN>Pocket Knife</EN></Data>
  <Data><UniqueID>rod.1</UniqueID><CN>普通鱼竿</CN><EN>Basic Rod</EN></Data>
  <Data><UniqueID>hook.1</UniqueID><CN>拟饵钩</CN><EN>Lure</EN></Data>
  <Data><UniqueID>hook.2</UniqueID><CN>铁鱼钩</CN><EN>Iron Hook</EN></Data>
</Localizing>
)";

// Statics outlive a MenuWorld, so without this one test would start with the table and the
// selector of the one before it. The flag and the dictionary are reset together, so the flag does
// not stand for a table that has been emptied.
inline void resetLocalization() {
    Localizor::inited = false;
    Localizor::localizingDataDic = MyDictionary();
    LanguageSelector::instance = nullptr;
}

// Makes a shop item in memory, with no asset file behind it. R needs the members DisplayName and
// DisplayImage; each call builds its own blank 64x64 sprite, so two items can be told apart by
// picture pointer as well as by name.
template <class R>
std::shared_ptr<R> item(const std::string& displayName) {
    auto r = std::make_shared<R>();
    r->DisplayName = displayName;
    r->DisplayImage = std::make_shared<fg::Sprite>(glm::ivec2(64, 64));
    return r;
}

// The raw pointers below are borrowed from the world inside bw and are valid only as long as it
// keeps those objects. The input pump captures this, so a MenuWorld must stay at one address.
struct MenuWorld {
    MenuWorld() {
        // Comes first, so that the host built below starts from empty statics even if an earlier
        // test left something in them.
        resetLocalization();
        bw.dir.write("resources/Localizing.xml", kItemTable);
        bw.dir.write("templates/menus.json", menusTemplate());
        host = std::make_unique<LocalizationHost>(bw.world());
        fg::addRenderSystems(bw.world());
        ui = bw.world().system<fg::UiSystem>();
        // Each key is written on each pump, pressed or not, so taking a key out of bw.held
        // releases it on the next frame.
        bw.tw->setInputPump(fg::withUiInput(bw.world(), [this](fg::Input& in) {
            for (int k = 0; k < static_cast<int>(fg::Key::Count); ++k)
                in.setKey(static_cast<fg::Key>(k), bw.held.contains(static_cast<fg::Key>(k)));
        }));

        // The tracks differ in length on purpose of use: knives and hooks have two records, the
        // rod has one, so a test can meet both a track with a next upgrade and one without.
        shop = bw.add<ShopManager>(bw.object("ShopManager"), [](ShopManager& s) {
            s.KnifeUpgrades = {{item<Knife>("knife.1"), 100}, {item<Knife>("knife.2"), 150}};
            s.RodUpgrades = {{item<RodItem>("rod.1"), 50}};
            s.HookUpgrades = {{item<HookItem>("hook.1"), 10}, {item<HookItem>("hook.2"), 20}};
        });
        // The asset name has no extension, while the file written above is menus.json. That file
        // has to exist before this load.
        fg::GameObject* menus =
            bw.world().instantiate(*bw.world().assets().load<fg::Template>("templates/menus"), glm::vec3(0.0f), glm::quat());
        // Names are relative to the Menus root. Shop and Fishing are found here although the
        // template makes them inactive.
        mainMenu = menus->transform().find("Main Menu")->gameObject().getComponent<MainMenu>();
        panel = menus->transform().find("In-Game")->gameObject().getComponent<InGameButton>();
        shopObject = &menus->transform().find("Shop")->gameObject();
        ship = &menus->transform().find("In-Game/Ship")->gameObject();
        fishingControls = &menus->transform().find("In-Game/Fishing")->gameObject();
        // The launcher belongs to the deck, which was built before the panel existed, so the link
        // between them is made by hand.
        bw.launcher->inGameButton = panel;
        // One frame runs with everything in place before the test body gets the world.
        bw.frames(1);
    }
    // The order matters: the pump goes first because its lambda uses this object, then the host
    // while the world it was built on is still alive, and the statics last, when the host can no
    // longer touch them.
    ~MenuWorld() {
        bw.tw->setInputPump({});
        host.reset();
        resetLocalization();
    }

    fg::World& world() { return bw.world(); }
    // Clicks the button at `path` under "Menus/" in the next frame, as a script does.
    fg::UiSystem::ClickResult click(const std::string& path) {
        // The result is taken before the frame runs, so it tells how the click itself went and not
        // what the handler did. click("Shop/Knife/Buy") presses "Menus/Shop/Knife/Buy".
        const fg::UiSystem::ClickResult r = ui->clickAt("Menus/" + path);
        bw.frames(1);
        return r;
    }
    template <class C>
    C& at(const std::string& path) const {
        // The object and the component must both exist, since the result is dereferenced directly.
        return *fg::findObjectByPath(*bw.tw.world, "Menus/" + path)->getComponent<C>();
    }
    const std::string& text(const std::string& path) const { return at<fg::Text>(path).text(); }
    bool shown(const std::string& path) const {
        // Asks about the parents too: shown("Shop/Exit") is false while Shop is inactive, although
        // Exit's own flag is on.
        return fg::findObjectByPath(*bw.tw.world, "Menus/" + path)->activeInHierarchy();
    }
    ShopMenu* shopMenu() const { return shopObject->getComponent<ShopMenu>(); }

    // Declared first and so destroyed last, after the members that point into its world.
    BoatWorld bw;
    std::unique_ptr<LocalizationHost> host;
    fg::UiSystem* ui = nullptr;
    ShopManager* shop = nullptr;
    MainMenu* mainMenu = nullptr;
    InGameButton* panel = nullptr;
    fg::GameObject* shopObject = nullptr;
    fg::GameObject* ship = nullptr;
    fg::GameObject* fishingControls = nullptr;
};

}  // namespace boat_test
