/*
 * Holds the player's fish in two first-in, first-out lists, unscaled and scaled, and carries them
 * to and from the preference store. Save writes each list as fish names, plus a parallel list of
 * worths for the scaled fish. Load reads the names, pairs the worths with them by place and name,
 * and has Restore look each name up among the SaveManager's fishItems. A list that cannot be
 * decoded, or that names an unknown kind, is first copied to a spare key, because the next Save
 * overwrites the original.
 */
#include "state/player_inventory.h"

#include "platform/world.h"
#include "services/surviving_instance.h"
#include "state/game_prefs.h"
#include "state/kept_aside.h"
#include "state/save_manager.h"

#include <charconv>

namespace {

constexpr const char* kWorthsSuffix = ".values";   // beside a list: the worth of each fish
constexpr const char* kUnknownSuffix = ".unknown";  // aside: a stored list naming unknown kinds
constexpr char kWorthSeparator = ':';

// A null fish keeps its place as a null name. worthsOf does the same, so entry i of both lists
// speaks of the same fish.
fg::codec::StringList namesOf(const PlayerInventory::FishList& fish) {
    fg::codec::StringList names;
    names.reserve(fish.size());
    for (const std::shared_ptr<FishItem>& f : fish) {
        if (f) names.emplace_back(f->fishName);
        else names.emplace_back(std::nullopt);
    }
    return names;
}

// "Swordfish:192" for each fish: the name ties each worth to its place in the list, so
// worths left behind by a program that rewrote only the list are not paid to other fish.
fg::codec::StringList worthsOf(const PlayerInventory::FishList& fish) {
    fg::codec::StringList worths;
    worths.reserve(fish.size());
    for (const std::shared_ptr<FishItem>& f : fish) {
        if (f) worths.emplace_back(f->fishName + kWorthSeparator + std::to_string(f->value));
        else worths.emplace_back(std::nullopt);
    }
    return worths;
}

// Gives the text that GetObj decodes, without storing or saving it as SetObj would; Save needs all
// its texts ready before the first write.
std::string encoded(const fg::codec::StringList& list) {
    return fg::codec::base64Encode(StoredObject<fg::codec::StringList>::write(list));
}

// The worth in `entry` when it is "NAME:N" for the expected name and 0 <= N < 2^31.
std::optional<std::int32_t> worthFor(const std::string& entry, const std::optional<std::string>& name) {
    // The last colon is the separator, so a fish name may itself contain colons.
    const std::size_t colon = entry.rfind(kWorthSeparator);
    // The text before the colon must be the whole name. In "Swordfish:192" the colon stands at 9,
    // the length of "Swordfish", so the entry fits that name but not "Sword".
    if (!name || colon == std::string::npos || entry.compare(0, colon, *name) != 0 || colon != name->size())
        return std::nullopt;
    std::int32_t worth = -1;
    const char* first = entry.data() + colon + 1;
    const char* last = entry.data() + entry.size();
    const auto [end, ec] = std::from_chars(first, last, worth);
    // The digits must run to the end of the entry: "192x" stops early, "2147483648" overflows and
    // sets ec, "-5" parses but is negative, and an empty number is an error. All of them give
    // nullopt.
    if (ec != std::errc() || end != last || first == last || worth < 0) return std::nullopt;
    return worth;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "'" : ", '") + n + "'";
    return text;
}

}  // namespace

void PlayerInventory::onCreate() {
    // When the claim is refused, this object's lists are left untouched.
    if (!claimSurvivingInstance(*this, Instance)) return;
    unscaledFish = FishList{};
    scaledFish = FishList{};
}

void PlayerInventory::onStart() {
    // The flag is set only after Load returns, so a Load that throws leaves it false and a later
    // start reads again.
    if (!csh) Load();
    csh = true;
}

// Returns true only when the fish was appended. A full list or a null fish is refused without a
// log line, and fullness is tested first, so a scaled fish offered to a full list logs nothing
// either.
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

// Mirrors AddUnScaledFish with the flag test reversed: only a fish already marked scaled gets in.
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

// Removes and returns the oldest fish. nullptr means the list was empty or its front entry was
// null; in the second case that entry is still removed.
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

// Looks at the fish getNextScaledFish would hand out next, without removing it. 0 stands for an
// empty list or a null front, and can also be a real worth.
std::int32_t PlayerInventory::GetTopFishValue() const {
    if (scaledFish.empty() || !scaledFish.front()) return 0;
    return scaledFish.front()->value;
}

void PlayerInventory::Save() {
    if (!bao) return;
    world().log().message("保存数据1");
    // Everything is encoded before anything is stored (a list the format cannot hold stores
    // nothing), and the lists, the worths and whatever else is pending (a customer's hunger)
    // go to disk in one commit: a kill cannot leave one written without the others.
    const std::string unscaledText = encoded(namesOf(unscaledFish));
    const std::string scaledText = encoded(namesOf(scaledFish));
    // Only scaled fish get a worths list; unscaled ones are saved by name alone and come back as
    // their kind's own record.
    const std::string worthsText = encoded(worthsOf(scaledFish));
    GamePrefs::SetString(saveId + ".unscaledFish", unscaledText);
    GamePrefs::SetString(saveId + ".scaledFish" + kWorthsSuffix, worthsText);
    GamePrefs::SetString(saveId + ".scaledFish", scaledText);
    GamePrefs::Save();
}

void PlayerInventory::Load() {
    world().log().message("读取数据1");
    const std::string unscaledKey = saveId + ".unscaledFish";
    const std::string scaledKey = saveId + ".scaledFish";
    // Both name lists and the worths are read before either list in play is touched. The scaled
    // names must come before ReadWorths, which checks each worth against them.
    const fg::codec::StringList unscaledNames = ReadFishNames(unscaledKey);
    const fg::codec::StringList scaledNames = ReadFishNames(scaledKey);
    const Worths scaledWorths = ReadWorths(scaledKey + kWorthsSuffix, scaledKey, scaledNames);
    // The empty worths make Restore use the catalogue record for each unscaled fish.
    Restore(unscaledNames, unscaledKey, {}, unscaledFish);
    scaledFish = FishList{};
    Restore(scaledNames, scaledKey, scaledWorths, scaledFish);
}

fg::codec::StringList PlayerInventory::ReadFishNames(const std::string& key) {
    try {
        // A missing key or empty text yields the empty default, with no warning; nullopt comes
        // only from a stream whose root is null.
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

PlayerInventory::Worths PlayerInventory::ReadWorths(const std::string& key, const std::string& listKey,
                                                    const fg::codec::StringList& names) {
    // One empty entry per fish, which Restore takes as "use the kind's value". Each failure below
    // returns this, so bad worths never cost the player a fish.
    const Worths none(names.size());
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    // Asked of the store directly, because the default from GetObj would not tell an absent key
    // from an empty list.
    const std::optional<fg::PrefKind> kind = store ? store->kindOf(key) : std::nullopt;
    if (!kind) return none;  // saved before worths were kept: every fish is worth its kind's value
    fg::Log& log = world().log();
    const std::string fallback = "; the fish of '" + listKey + "' are worth their kinds' values";
    if (*kind != fg::PrefKind::String) {
        log.warning("PlayerInventory: the fish worths under '" + key + "' are not a stored list" + fallback);
        return none;
    }
    std::optional<fg::codec::StringList> entries;
    try {
        entries = GamePrefs::GetObj<fg::codec::StringList>(key, fg::codec::StringList{});
    } catch (const fg::codec::CodecError& e) {
        const std::string aside = KeepAside(key, log);
        log.error(std::string("PlayerInventory: cannot read the fish worths: ") + e.what() + "; the text was kept under '" +
                  aside + "'" + fallback);
        return none;
    }
    // Worths are paired with names by index, so the counts must agree: three worths for two fish
    // are all dropped.
    if (!entries || entries->size() != names.size()) {
        log.warning("PlayerInventory: the fish worths under '" + key + "' are for " +
                    std::to_string(entries ? entries->size() : 0) + " fish, but '" + listKey + "' holds " +
                    std::to_string(names.size()) + fallback);
        return none;
    }
    Worths worths(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<std::string>& entry = (*entries)[i];
        if (!entry) continue;  // no worth stored for this one
        worths[i] = worthFor(*entry, names[i]);
        // One entry that does not fit discards the whole set, including worths already accepted,
        // since the two lists then no longer describe the same fish.
        if (!worths[i]) {
            log.warning("PlayerInventory: the worth '" + *entry + "' under '" + key + "' does not belong to fish " +
                        std::to_string(i + 1) + " of '" + listKey + "' (" + names[i].value_or("null") +
                        "; a worth is NAME:N with N from 0 to 2147483647)" + fallback);
            return none;
        }
    }
    return worths;
}

// Appends to `into` and does not clear it. Null names are skipped and unknown ones collected,
// while the known fish around them are still restored in their stored order.
void PlayerInventory::Restore(const fg::codec::StringList& names, const std::string& key, const Worths& worths,
                              FishList& into) {
    SaveManager* registry = SaveManager::instance.get();
    if (!registry) return;
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<std::string>& name = names[i];
        if (!name) continue;
        std::shared_ptr<FishItem> found;
        // The first kind with a matching name wins if the catalogue holds duplicates.
        for (const std::shared_ptr<FishItem>& kind : registry->fishItems) {
            if (kind && kind->fishName == *name) {
                found = kind;
                break;
            }
        }
        if (!found) {
            unknown.push_back(*name);
            continue;
        }
        // Indexed by the place in the stored list, not in `into`, so skipped names do not shift
        // the worths of later fish.
        const std::optional<std::int32_t> worth = i < worths.size() ? worths[i] : std::nullopt;
        if (!worth) {
            into.push_back(found);  // the kind's own record, worth the kind's value
            continue;
        }
        // A copy is needed because `found` is the shared catalogue record: setting a worth of 192
        // on it would change every other fish that points to it.
        std::shared_ptr<FishItem> meat = found->Clone();
        meat->scaled = true;
        meat->value = *worth;
        into.push_back(std::move(meat));
    }
    if (unknown.empty()) return;
    // A newer save or a kind since removed: the next Save would erase them, so the stored
    // list (and the worths beside it) is kept as it is.
    fg::Log& log = world().log();
    const std::string aside = KeepAside(key, log, kUnknownSuffix);
    // The worths may be absent, as they are for the unscaled list. A key ending in ".scaledFish"
    // has its worths copied to ".scaledFish.values.unknown", or to a numbered key if that holds
    // something else.
    if (GamePrefs::HasKey(key + kWorthsSuffix)) KeepAside(key + kWorthsSuffix, log, kUnknownSuffix);
    log.warning("PlayerInventory: no fish kind " + joined(unknown) + " in the catalogue (stored under '" + key +
                "'); left out of play, the stored list was kept under '" + aside + "'");
}
