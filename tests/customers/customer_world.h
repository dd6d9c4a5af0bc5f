/*
 * Builds a small running game from JSON strings and lets a test drive it frame by frame and read
 * the results. The constructor writes the assets, registers the component types, adds the audio
 * and localization systems, loads the hub scene and runs one frame, so a test begins with the
 * first customer already called in. A test then adds fish with meat(), asks the manager to feed,
 * lets time pass with seconds() and reads money, label, sounds or log. The manager, stats and
 * inventory are reached through static instances, so one world has to end before the next is made.
 */
#pragma once
// A headless boat for the customer tests, read from content written to a temporary asset
// folder: scene "Hub World" holds the audio manager, the player's stats and inventory and
// the customer manager's object (markers, both throw managers, the "+N" popup); scene
// "Scaling" is empty. Three customer records (hunger 100, 300, 650) share one template
// with a hunger canvas. Sounds are the game's own files, so every clip is told apart.
// Frames default to 0.02 s.
#include "boat/boat_world.h"
#include "customers/bag_of_money_manager.h"
#include "customers/customer_manager.h"
#include "customers/customer_movement.h"
#include "customers/customer_types.h"
#include "customers/meat_chunk_manager.h"
#include "customers/money_gain_popup.h"
#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/localizor.h"
#include "support/test_world.h"

#include <filesystem>
#include <memory>
#include <string>
#include "asset_dir.h"

namespace customer_test {

inline constexpr float kStep = 0.02f;
// The same points as in kManagerTemplate, where they are written out again, so a change has to be
// made in both. Entry and feeding position lie 4 units apart, one second of walking.
inline const glm::vec3 kThrowingPoint{-8, -6, 0}, kFeedingPos{-12, -7, 0}, kEntry{-16, -7, 0}, kExit{-16, -7.5f, 0};

// key is the localization key of the shown name, not the record's name, which comes from the file
// it is written to. Without a template the customer_prefab field is left out altogether and not
// written as empty.
inline std::string customerRecord(const char* key, int hunger, int money, bool withTemplate = true) {
    return std::string(R"({"record": "Customer", "customer_name": ")") + key + R"(", "hunger": )" +
           std::to_string(hunger) + R"(, "moneyToGive": )" + std::to_string(money) +
           (withTemplate ? R"(, "customer_prefab": "templates/customer")" : "") +
           R"(, "entrySound": "sounds/pop", "exitSound": "sounds/crack", "feeding": "sounds/hit"})";
}

// label() and bar() take the first Text and the first Slider they find below the customer, so a
// second one added here could change what they read. At scale 0.0125 the 200 by 60 canvas measures
// 2.5 by 0.75 units.
inline constexpr const char* kCustomerTemplate = R"({"object": {"name": "Customer",
  "components": [{"type": "CustomerMovement"}, {"type": "SpriteRenderer", "sortingOrder": 30}],
  "children": [{"name": "Hunger", "position": [0, 1.5], "scale": 0.0125,
    "components": [{"type": "Canvas", "worldSpace": true}, {"type": "UIRect", "sizeDelta": [200, 60]}],
    "children": [{"name": "Label", "components": [{"type": "Text"}]},
                 {"name": "Bar", "components": [{"type": "Slider"}]}]},
   {"name": "Hat", "position": [0, 0.9], "components": [{"type": "SpriteRenderer", "sortingOrder": 31}]}]}})";

// The order of the customers list is the order of the queue: index 0 is Fisherman, 1 Granny, 2
// Captain, and later places are drawn at random. The object paths begin with the root's own name,
// so renaming the root means changing all of them.
inline constexpr const char* kManagerTemplate = R"({"object": {"name": "Customer Manager",
  "components": [{"type": "CustomerManager",
    "customers": ["records/customers/Fisherman", "records/customers/Granny", "records/customers/Captain"],
    "meatChunkPrefabs": ["templates/meat_small", "templates/meat_middle", "templates/meat_large"],
    "moneyBagPrefabs": ["templates/bag_small", "templates/bag_middle", "templates/bag_large"],
    "meatStartPos": "Customer Manager/Throwing Point", "feedingPos": "Customer Manager/Feeding Position",
    "customerStartPos": "Customer Manager/Entry", "customerEndPos": "Customer Manager/Exit",
    "moneyGainPopup": "Customer Manager/Money Gain", "bellSound": "sounds/bell"}],
  "children": [{"name": "Throwing Point", "position": [-8, -6]}, {"name": "Feeding Position", "position": [-12, -7]},
    {"name": "Entry", "position": [-16, -7]}, {"name": "Exit", "position": [-16, -7.5]},
    {"name": "Meat", "components": [{"type": "MeatChunkManager", "feedingNoise": "sounds/squish"}]},
    {"name": "Bags", "components": [{"type": "BagOfMoneyManager", "moneyDropNoise": "sounds/coin_drop", "throwNoise": "sounds/throw"}]},
    {"name": "Money Gain", "scale": 0.0125, "components": [{"type": "Canvas", "worldSpace": true},
       {"type": "MoneyGainPopup", "label": "Customer Manager/Money Gain/Text"}],
     "children": [{"name": "Text", "components": [{"type": "Text", "color": "#F2B632"}]}]}]}})";

// The saveId is the first part of the inventory's keys in the store, such as Player.scaledFish,
// which the restart tests look for.
inline constexpr const char* kHubScene = R"({"scene": "Hub World", "objects": [
  {"name": "Audio", "components": [{"type": "AudioManager", "seaBGM": "sounds/bell"}]},
  {"name": "PlayerStats", "components": [{"type": "PlayerStats", "bao": true}]},
  {"name": "PlayerInventory", "components": [{"type": "PlayerInventory", "bao": true, "saveId": "Player", "maxFishInInventory": 5}]},
  {"template": "templates/manager"}]})";

struct CustomerWorld {
    // `grannyHasTemplate` false: the second record has no object template.
    // `earlierRun`: the store a run before this one left (the once-per-run loads happen again).
    explicit CustomerWorld(bool grannyHasTemplate = true, const fg::MemoryPreferenceStore* earlierRun = nullptr)
        : tw(writeAssets(dir, grannyHasTemplate)) {
        // The store is copied, so this run leaves the caller's one unchanged. The flags are static
        // and outlive a world; unless they are cleared, the second run in a process would not load
        // its save.
        if (earlierRun) {
            store = *earlierRun;
            PlayerStats::csh = false;
            PlayerInventory::csh = false;
        }
        // All types must be registered before the scene is loaded, since the JSON names its
        // components by type.
        fg::registerRenderTypes(tw.registry);
        fg::registerUiTypes(tw.registry);
        fg::registerAudioTypes(tw.registry);
        registerStateTypes(tw.registry);
        registerAudioServiceTypes(tw.registry);
        registerCustomerTypes(tw.registry);
        // Done before the localization system is added, so that it starts without the dictionary
        // or selector of an earlier world.
        resetLocalization();
        audio = static_cast<boat_test::OneShotAudio*>(&tw->addSystem(std::make_unique<boat_test::OneShotAudio>(*tw)));
        tw->addSystem(std::make_unique<LocalizationHost>(*tw, MLanguage::EN));
        // Must be in place before the scene loads and the first frame runs, because the components
        // read their saved values from it.
        prefs = std::make_unique<ScopedGamePrefs>(store, &*tw);
        tw->setBuildList({{"Hub World", "scenes/hub"}, {"Scaling", "scenes/scaling"}});
        tw->loadSceneNow("Hub World");
        // These instances exist only once the scene is loaded, so they cannot be fetched any
        // earlier.
        manager = CustomerManager::Instance.get();
        stats = PlayerStats::Instance.get();
        inventory = PlayerInventory::Instance.get();
        frames(1);  // first starts: the first customer comes in (and the save is loaded)
        // Taken after the first frame because the saved money is not there before it; earned()
        // counts from this value.
        startMoney = stats->Money;
    }
    ~CustomerWorld() {
        // Shut down here and not left to the member destructors, so the scene ends while the
        // preferences and the store still exist. The localization statics are cleared afterwards
        // for the next test.
        tw->shutdown();
        resetLocalization();
    }

    static void resetLocalization() {
        Localizor::inited = false;
        Localizor::localizingDataDic = MyDictionary();
        LanguageSelector::instance = nullptr;
    }

    // Static because it runs in the initializer of tw, before the world is complete. It returns
    // the folder so that the same call can fill it and hand it to tw as the asset root.
    static std::filesystem::path writeAssets(const fg::test::TempDir& dir, bool grannyHasTemplate) {
        const std::filesystem::path sounds = std::filesystem::path(FG_ASSET_DIR) / "sounds";
        std::filesystem::create_directories(dir.path() / "sounds");
        // copy_file throws if a sound is missing, so a wrong asset folder fails here and not later
        // as a silent clip.
        for (const char* s : {"bell", "throw", "coin_drop", "squish", "pop", "crack", "hit"})
            std::filesystem::copy_file(sounds / (std::string(s) + ".ogg"), dir.path() / "sounds" / (std::string(s) + ".ogg"));
        // The file name becomes the record name that recordName() returns and the save stores; the
        // key in the record is only looked up for display.
        dir.write("records/customers/Fisherman.json", customerRecord("customer.fisherman", 100, 40));
        dir.write("records/customers/Granny.json", customerRecord("customer.granny", 300, 70, grannyHasTemplate));
        dir.write("records/customers/Captain.json", customerRecord("customer.captain", 650, 180));
        dir.write("templates/customer.json", kCustomerTemplate);
        for (const char* t : {"meat_small", "meat_middle", "meat_large", "bag_small", "bag_middle", "bag_large"})
            dir.write(std::string("templates/") + t + ".json", std::string(R"({"object": {"name": ")") + t + R"(", "components": [{"type": "SpriteRenderer"}]}})");
        dir.write("templates/manager.json", kManagerTemplate);
        dir.write("scenes/hub.json", kHubScene);
        dir.write("scenes/scaling.json", R"({"scene": "Scaling", "objects": []})");
        // Each UniqueID must equal a customer_name given above. The EN texts repeat the record
        // names, which lets a test compare label() with recordName().
        dir.write("resources/Localizing.xml", R"(<?xml version="1.0" encoding="utf-8"?><Localizing>
          <Data><UniqueID>customer.fisherman</UniqueID><CN>渔夫</CN><EN>Fisherman</EN></Data>
          <Data><UniqueID>customer.granny</UniqueID><CN>老奶奶</CN><EN>Granny</EN></Data>
          <Data><UniqueID>customer.captain</UniqueID><CN>船长</CN><EN>Captain</EN></Data></Localizing>)");
        return dir.path();
    }

    void frames(int count, double dt = kStep) { tw.frames(count, dt); }
    // Seconds of game time in frames of kStep (rounded to whole frames).
    void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }

    // Scaled fish of these values join the end of the scaled list.
    void meat(std::initializer_list<int> values) {
        // The fish go straight into the list without a save. The value is what a feeding takes off
        // the hunger, so 40 brings Fisherman from 100 to 60.
        for (int v : values) {
            auto f = std::make_shared<FishItem>();
            f->fishName = "Sardine";
            f->scaled = true;
            f->value = v;
            inventory->scaledFish.push_back(f);
        }
    }
    // Money earned since the world started (a fresh save starts with some).
    float earned() const { return stats->Money - startMoney; }
    // Can be null when nobody is being served. movement() passes that on as null, but label() and
    // bar() need a customer to be there.
    fg::GameObject* customer() const { return manager->customerObject(); }
    CustomerMovement* movement() const { return customer() ? customer()->getComponent<CustomerMovement>() : nullptr; }
    MeatChunkManager* meatManager() const { return manager->gameObject().getComponentInChildren<MeatChunkManager>(); }
    BagOfMoneyManager* bagManager() const { return manager->gameObject().getComponentInChildren<BagOfMoneyManager>(); }
    std::string label() const {
        const fg::Text* t = customer()->getComponentInChildren<fg::Text>();
        return t ? t->text() : "";
    }
    // Also needs a Slider below the customer, as the customer template provides.
    const fg::Slider& bar() const { return *customer()->getComponentInChildren<fg::Slider>(); }
    std::shared_ptr<fg::AudioClip> clip(const std::string& name) { return tw->assets().load<fg::AudioClip>("sounds/" + name); }
    std::size_t played(const std::string& name) { return audio->count(clip(name)); }
    std::string recordName() const { return manager->current() ? manager->current()->name() : ""; }
    // Matches the whole text of a line, not a part of it.
    bool logged(fg::LogLevel level, const std::string& text) const {
        for (const fg::LogLine& l : tw.log.lines)
            if (l.level == level && l.text == text) return true;
        return false;
    }
    // Collects from the whole log, so errors raised while the scene was loading are included.
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const fg::LogLine& l : tw.log.lines)
            if (l.level == fg::LogLevel::Error) found.push_back(l.text);
        return found;
    }
    // Walks the current customer to the feeding position (4 units at 4 per second).
    void letArrive() { seconds(1.2); }

    // The member order matters: dir comes before tw, whose initializer writes into it, and store
    // comes before prefs, which is built on it and so must be destroyed first.
    fg::test::TempDir dir;
    fg::MemoryPreferenceStore store;
    // A pointer because it needs both the store and the finished tw, so it can only be made in the
    // constructor's body.
    std::unique_ptr<ScopedGamePrefs> prefs;
    fg::test::TestWorld tw;
    // Not owned: the system belongs to tw and the three below to the loaded scene, so none may be
    // used after the shutdown.
    boat_test::OneShotAudio* audio = nullptr;
    CustomerManager* manager = nullptr;
    PlayerStats* stats = nullptr;
    PlayerInventory* inventory = nullptr;
    float startMoney = 0.0f;
};

}  // namespace customer_test
