#pragma once
// The player's money and equipped hook, rod and knife. One instance survives scene loads;
// a later copy destroys its own object on creation. The saved state is loaded once per
// run, when the first instance starts.
#include "platform/object.h"
#include "state/item.h"
#include "state/save_able_comp.h"

#include <memory>

class PlayerStats : public SaveAbleComp {
public:
    static inline fg::Ref<PlayerStats> Instance;
    // False at program start; true once the saved state has been loaded.
    static inline bool csh = false;

    std::shared_ptr<HookItem> currentHook;    // editor-set start, replaced at load
    std::shared_ptr<RodItem> currentRod;
    std::shared_ptr<Knife> currentKnife;
    bool inGame = false;     // in play rather than on the main menu; not saved
    bool destroyed = false;  // set on a duplicate that removed itself
    bool bao = false;        // saving switch (editor-set): Save writes nothing unless true

    // The player's money; AddFunds and RemoveFunds keep it within 0 and the largest
    // finite float.
    float Money = 0.0f;
    float GetMoney() const { return Money; }

    // Adds `amount` (may be negative), limits the result, then saves.
    void AddFunds(float amount);
    // Takes `amount` off, never going below 0. Does not save.
    void RemoveFunds(float amount);

    // Set the equipped item; do not save.
    void EquipHookUpgrade(std::shared_ptr<HookItem> hook) { currentHook = std::move(hook); }
    void EquipRodUpgrade(std::shared_ptr<RodItem> rodItem) { currentRod = std::move(rodItem); }
    void EquipKnifeUpgrade(std::shared_ptr<Knife> knife) { currentKnife = std::move(knife); }

    // Writes "Money", "CurrentHook", "CurrentRod", "CurrentKnife" (an empty slot leaves its
    // name as stored). Only when bao is on.
    void Save() override;
    // Reads them back, resolving names through SaveManager::instance, and rebuilds the
    // shop's indices from the equipment.
    void Load() override;

    void onCreate() override;
    void onStart() override;
};
