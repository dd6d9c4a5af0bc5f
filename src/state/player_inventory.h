#pragma once
// The caught fish waiting to be scaled and the scaled fish waiting to be served: two
// queues (append at the end, take from the front) of at most maxFishInInventory each.
// One instance survives scene loads; the saved lists are loaded once per run.
#include "platform/codecs.h"
#include "platform/object.h"
#include "state/fish_item.h"
#include "state/save_able_comp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerInventory : public SaveAbleComp {
public:
    using FishList = std::vector<std::shared_ptr<FishItem>>;

    static inline fg::Ref<PlayerInventory> Instance;
    // False at program start; true once the saved inventory has been loaded.
    static inline bool csh = false;

    std::int32_t maxFishInInventory = 5;  // capacity of each list (editor-set)
    FishList unscaledFish;  // oldest first
    FishList scaledFish;    // oldest first
    bool bao = false;       // saving switch (editor-set)

    // Appends a caught fish. False when the list holds maxFishInInventory or more (no log)
    // or, after that test, when the fish is already scaled (logged as an error).
    bool AddUnScaledFish(std::shared_ptr<FishItem> fishToAdd);
    // Appends a scaled fish. False when full (no log) or when the fish is not scaled.
    bool AddScaledFish(std::shared_ptr<FishItem> fishToAdd);
    // Removes and returns the oldest unscaled fish, logging it and the count left;
    // nullptr (no log) when empty.
    std::shared_ptr<FishItem> getNextUnScaledFish();
    // Removes and returns the oldest scaled fish; nullptr when empty.
    std::shared_ptr<FishItem> getNextScaledFish();

    // At least the capacity: a restored list may hold more than it (nothing stored is dropped).
    bool isUnscaledFishFull() const { return static_cast<std::int64_t>(unscaledFish.size()) >= maxFishInInventory; }
    bool isScaledFishFull() const { return static_cast<std::int64_t>(scaledFish.size()) >= maxFishInInventory; }
    bool UnscaledHasFish() const { return !unscaledFish.empty(); }
    FishList& GetUnscaledFishList() { return unscaledFish; }
    FishList& GetScaledFishList() { return scaledFish; }
    // The value of the next fish to be served, or 0 when none is waiting.
    std::int32_t GetTopFishValue() const;

    // Stores the fishName of every entry under saveId + ".unscaledFish" and
    // saveId + ".scaledFish", and "NAME:WORTH" of every scaled fish under
    // saveId + ".scaledFish.values", in one commit. Only when bao is on.
    void Save() override;
    // Reads both name lists and resolves them through SaveManager::instance. A stored list
    // that cannot be read is logged with its key and copied aside to KEY + ".unreadable"
    // before anything can overwrite it; that list then starts empty. A list naming kinds the
    // catalogue lacks is copied aside to KEY + ".unknown" (with its worths) and those fish
    // are left out. A scaled fish with its worth stored comes back as a copy worth that;
    // worths that do not match the list (count, names, form) are all ignored with a warning,
    // and every fish then takes its kind's value.
    void Load() override;

    void onCreate() override;
    void onStart() override;

private:
    using Worths = std::vector<std::optional<std::int32_t>>;  // one per stored name; none: the kind's

    fg::codec::StringList ReadFishNames(const std::string& key);
    Worths ReadWorths(const std::string& key, const std::string& listKey, const fg::codec::StringList& names);
    void Restore(const fg::codec::StringList& names, const std::string& key, const Worths& worths, FishList& into);
};
