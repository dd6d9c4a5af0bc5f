#include "state/player_inventory.h"

#include "platform/world.h"
#include "services/surviving_instance.h"
#include "state/game_prefs.h"
#include "state/kept_aside.h"
#include "state/save_manager.h"

namespace {

fg::codec::StringList namesOf(const PlayerInventory::FishList& fish) {
    fg::codec::StringList names;
    names.reserve(fish.size());
    for (const std::shared_ptr<FishItem>& f : fish) {
        if (f) names.emplace_back(f->fishName);
        else names.emplace_back(std::nullopt);
    }
    return names;
}

}  // namespace

void PlayerInventory::onCreate() {
    if (!claimSurvivingInstance(*this, Instance)) return;
    unscaledFish = FishList{};
    scaledFish = FishList{};
}

void PlayerInventory::onStart() {
    if (!csh) Load();
    csh = true;
}

bool PlayerInventory::AddUnScaledFish(std::shared_ptr<FishItem> fishToAdd) {
    if (isUnscaledFishFull()) return false;
    if (!fishToAdd) return false;
    if (fishToAdd->scaled) {
        world().log().error("Tried to add a scaled fish to unscaled inventory");
        return false;
    }
    unscaledFish.push_back(std::move(fishToAdd));
    return true;
}

bool PlayerInventory::AddScaledFish(std::shared_ptr<FishItem> fishToAdd) {
    if (isScaledFishFull()) return false;
    if (!fishToAdd) return false;
    if (!fishToAdd->scaled) {
        world().log().error("Tried to add a UnScaled fish to Scaled inventory");
        return false;
    }
    scaledFish.push_back(std::move(fishToAdd));
    return true;
}

std::shared_ptr<FishItem> PlayerInventory::getNextUnScaledFish() {
    if (unscaledFish.empty()) return nullptr;
    std::shared_ptr<FishItem> top = unscaledFish.front();
    world().log().message("Top fish: " + (top ? top->fishName : std::string()));
    unscaledFish.erase(unscaledFish.begin());
    world().log().message("unscaledFish fish count after: " + std::to_string(unscaledFish.size()));
    return top;
}

std::shared_ptr<FishItem> PlayerInventory::getNextScaledFish() {
    if (scaledFish.empty()) return nullptr;
    std::shared_ptr<FishItem> top = scaledFish.front();
    scaledFish.erase(scaledFish.begin());
    return top;
}

std::int32_t PlayerInventory::GetTopFishValue() const {
    if (scaledFish.empty() || !scaledFish.front()) return 0;
    return scaledFish.front()->value;
}

void PlayerInventory::Save() {
    if (!bao) return;
    world().log().message("保存数据1");
    // Both lists as SetObj stores them, in one commit: never one list saved without the other.
    const std::string unscaledText = GamePrefs::ObjText(namesOf(unscaledFish));
    const std::string scaledText = GamePrefs::ObjText(namesOf(scaledFish));
    GamePrefs::SetString(saveId + ".unscaledFish", unscaledText);
    GamePrefs::SetString(saveId + ".scaledFish", scaledText);
    GamePrefs::Save();
}

void PlayerInventory::Load() {
    world().log().message("读取数据1");
    const std::string unscaledKey = saveId + ".unscaledFish";
    const std::string scaledKey = saveId + ".scaledFish";
    const fg::codec::StringList unscaledNames = ReadFishNames(unscaledKey);
    const fg::codec::StringList scaledNames = ReadFishNames(scaledKey);
    Restore(unscaledNames, unscaledKey, unscaledFish);
    scaledFish = FishList{};
    Restore(scaledNames, scaledKey, scaledFish);
}

fg::codec::StringList PlayerInventory::ReadFishNames(const std::string& key) {
    try {
        std::optional<fg::codec::StringList> names = GamePrefs::GetObj<fg::codec::StringList>(key, fg::codec::StringList{});
        if (!names) {
            world().log().warning("PlayerInventory: the fish list under '" + key + "' is stored as null; it reads as empty");
            return {};
        }
        return std::move(*names);
    } catch (const fg::codec::CodecError& e) {
        // The next Save would replace the only copy of the player's fish: keep it first.
        const std::string aside = KeepAside(key, world().log());
        world().log().error(std::string("PlayerInventory: cannot read a fish list: ") + e.what() +
                            "; its text was kept under '" + aside + "' and the list starts empty");
        return {};
    }
}

void PlayerInventory::Restore(const fg::codec::StringList& names, const std::string& key, FishList& into) {
    SaveManager* registry = SaveManager::instance.get();
    if (!registry) return;
    for (const std::optional<std::string>& name : names) {
        if (!name) continue;
        std::shared_ptr<FishItem> found;
        for (const std::shared_ptr<FishItem>& kind : registry->fishItems) {
            if (kind && kind->fishName == *name) {
                found = kind;
                break;
            }
        }
        if (found) into.push_back(found);
        else world().log().warning("PlayerInventory: no fish kind '" + *name + "' in the catalogue (stored under '" + key + "'); it is left out");
    }
}
