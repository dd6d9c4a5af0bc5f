/*
 * Runs Save or Load over a world's saveable components, with the registry created last supplying
 * the world for the forms without arguments.
 */
#include "state/save_manager.h"

#include "platform/world.h"
#include "state/game_prefs.h"
#include "state/save_able_comp.h"

void SaveManager::onCreate() { instance = this; }

void SaveManager::Save(fg::World& world) {
    // One SaveTogether call spans the whole loop, so the writes of the different components go
    // through as one group.
    GamePrefs::SaveTogether([&world] {
        for (SaveAbleComp* c : world.findObjectsOfType<SaveAbleComp>()) {
            c->Save();
            world.log().message("保存");
        }
    });
}

void SaveManager::Load(fg::World& world) {
    for (SaveAbleComp* c : world.findObjectsOfType<SaveAbleComp>()) {
        c->Load();
        world.log().message("读取");
    }
}

void SaveManager::Save() {
    if (SaveManager* registry = instance.get()) Save(registry->world());
}

void SaveManager::Load() {
    if (SaveManager* registry = instance.get()) Load(registry->world());
}
