/*
 * Looks up two objects by name on creation and builds whichever is missing, marking new ones to
 * survive so that later instances find them. The placement flag is static, so it is shared by
 * every instance and outlasts each of them.
 */
#include "prompts/add_ad_manager.h"

#include "platform/ads.h"
#include "platform/world.h"
#include "services/assets_manager.h"

bool AddADManager::theFirstTime = false;
bool AddADManager::Await = false;

fg::GameObject* AddADManager::create(const std::string& name) {
    auto tmpl = AssetsManager::Instance().GetAsset<fg::Template>(name);
    if (!tmpl)
        throw fg::ContentError("AddADManager: no object template '" + name + "' in the resource folder (add resources/" +
                               name + ".json with an \"object\")");
    fg::GameObject* created = world().instantiate(*tmpl, nullptr);
    if (!created) throw fg::ContentError("AddADManager: the resource template '" + name + "' holds no object");
    created->setName(name);  // found by this name next time
    world().markToSurvive(created);
    return created;
}

void AddADManager::onCreate() {
    aDManager = world().find("ADManager");
    playerInfo = world().find("PlayerInfo");
    if (!aDManager) aDManager = create("ADManager");
    if (!playerInfo) playerInfo = create("PlayerInfo");
    // The flag turns true once the placement has been requested. A failed create throws before
    // this point and leaves it false.
    if (!theFirstTime) {
        fg::AdService::of(world()).showPlacement("HomePage");
        theFirstTime = true;
    }
}
