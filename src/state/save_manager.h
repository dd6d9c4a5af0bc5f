#pragma once
// The catalogue registry: every fish, hook, knife and rod record. The player's saved
// names turn back into records through it, so it sits in the scene where the player's
// state first starts. It lives with its scene; the latest one created is `instance`.
#include "platform/component.h"
#include "platform/object.h"
#include "state/fish_item.h"
#include "state/item.h"

#include <memory>
#include <vector>

namespace fg {
class World;
}

class SaveManager : public fg::Component {
public:
    static inline fg::Ref<SaveManager> instance;

    std::vector<std::shared_ptr<FishItem>> fishItems;
    std::vector<std::shared_ptr<HookItem>> hookItems;
    std::vector<std::shared_ptr<Knife>> knifeItems;
    std::vector<std::shared_ptr<RodItem>> rodItems;

    void onCreate() override;

    // Calls Save() (Load()) of every active SaveAbleComp of the loaded scenes, in the
    // world's order, logging "保存" ("读取") after each. The no-argument forms use the
    // world of `instance` and do nothing without one.
    static void Save();
    static void Load();
    static void Save(fg::World& world);
    static void Load(fg::World& world);
};
