/*
 * Runs the scaling of one fish, from picking it to booking the result. onStart chooses the fish,
 * creates its body and takes over a scrape kept from the previous load; onUpdate applies that
 * scrape once, slides the body in and then plays one sound. Scales report here as they pop off,
 * and SetFishScaledValue books the total and sets finished, which blocks a second booking and any
 * keeping of the scrape. KeepScrapeForReload has to run while the old body still exists, as it
 * reads the state from its scales.
 */
#include "scaling/scaling_scene_manager.h"

#include "collection/fish_collection.h"
#include "localization/translate_or.h"
#include "platform/render.h"
#include "platform/world.h"
#include "prompts/next_scene_tip.h"
#include "scaling/scale_health.h"
#include "services/audio_manager.h"

#include <fmt/format.h>

#include <algorithm>

void ScalingSceneManager::onStart() {
    playerInventory = PlayerInventory::Instance.get();
    // A fish set beforehand is used as it is, and nothing is taken from the inventory.
    if (!fish) {
        if (PlayerInventory* inventory = playerInventory.get()) fish = inventory->getNextUnScaledFish();
        fishFromInventory = fish != nullptr;
        if (!fish) {
            // defaultFish can be empty too, which is why the code below keeps testing fish.
            fish = defaultFish;
            world().log().warning("No fish found in inventory. Using default fish for testing.");
        }
    }
    if (fish && fish->scalingPrefab) {
        startPosition = glm::vec3(0.0f, -10.0f, 4.0f);
        fg::GameObject* body = world().instantiate(*fish->scalingPrefab, startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        instantiatedFish = body;
        if (fg::Transform* scales = body->transform().find(kScalesChild))
            numOfScales = static_cast<std::int32_t>(scales->childCount());
        else
            world().log().error("Scales object not found in the fish prefab.");
    } else {
        const std::string name = fish ? "'" + fish->fishName + "'" : std::string("(none: set defaultFish)");
        world().log().error("ScalingSceneManager: the fish record " + name + " has no scaling template (scalingPrefab)");
    }
    if (fish) SetCameraSize(fish->camSize);
    totalValue = 0;
    // Comes last, because it compares the kept scrape with the fish and the numOfScales set above
    // and overwrites the total just reset.
    TakeKeptScrape();
}

void ScalingSceneManager::onUpdate() {
    if (applyKept_) ApplyKeptScrape();
    fg::GameObject* body = instantiatedFish.get();
    if (body && elapsedTime < animationDuration) {
        elapsedTime += world().time().deltaTime;
        // With a duration of 2 s, 0.5 s gives t = 0.25, a quarter of the way. The clamp makes the
        // last step land on targetPosition even when a long frame overshoots.
        const float t = animationDuration > 0.0f ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f) : 1.0f;
        body->transform().setPosition(startPosition + (targetPosition - startPosition) * t);
        return;
    }
    if (!hasPlayedSquishSound) {
        // Set before the check for an empty list, so this block is entered once whether or not
        // there is a sound. With a body, the return above holds it back until the slide is over.
        hasPlayedSquishSound = true;
        if (squishSounds.empty()) return;
        const int pick = world().random().range(0, static_cast<int>(squishSounds.size()));
        AudioManager::PlayOneShot(squishSounds[static_cast<std::size_t>(pick)], transform().position());
    }
}

void ScalingSceneManager::SetCameraSize(float size) {
    if (fg::Camera* camera = fg::Camera::main(world())) camera->setOrthographicSize(size);
    if (fg::VirtualCamera* shot = sceneCamera.get()) shot->setOrthographicSize(size);
}

void ScalingSceneManager::SetFishScaledValue() {
    if (!fish) return;
    // Covers both outcomes below, added or put back: either way the fish is in a list already, and
    // a second call would enter it twice.
    if (finished) {
        world().log().warning("ScalingSceneManager: " + fish->fishName + " is already finished; it is not added twice");
        return;
    }
    // Kept so that a full list can put back the record that was taken, not the marked copy.
    const std::shared_ptr<FishItem> taken = fish;
    // A fish restored from the save is the catalogue's shared record: mark a private copy.
    std::shared_ptr<FishItem> meat = taken->path().empty() ? taken : taken->Clone();
    // meat and taken may be the same object, so the old values are saved before marking and
    // restored if the list is full.
    const bool wasScaled = meat->scaled;
    const std::int32_t oldValue = meat->value;
    meat->scaled = true;
    meat->value = std::max(totalValue, kLeastScaledValue);
    fish = meat;
    PlayerInventory* inventory = playerInventory.get();
    // Without an inventory the fish stays marked as scaled, but finished is not set and nothing is
    // recorded.
    if (!inventory) return;
    if (inventory->AddScaledFish(meat)) {
        // Recorded only after the list has accepted the fish, so one that goes back leaves no
        // entry from this attempt.
        FishCollection::RecordScaled(meat->fishName, meat->value);
        finished = true;
        return;
    }
    // Full: the fish stays unscaled, first in line, as it was before this scene took it.
    meat->scaled = wasScaled;
    meat->value = oldValue;
    fish = taken;
    inventory->unscaledFish.insert(inventory->unscaledFish.begin(), taken);
    finished = true;
    world().log().warning("The scaled fish list is full: " + taken->fishName +
                          " goes back to the front of the unscaled fish");
    // The tip box is on the boat, where Return goes.
    const std::string name = TranslateOr(taken->fishName, taken->fishName);
    std::string tip;
    try {
        // The pattern comes from the translations, so it can only be checked at run time. One that
        // asks for {1} throws, as there is a single argument, and the tip then shows just the
        // name.
        tip = fmt::format(fmt::runtime(TranslateOr("tip.scaling.put_back", "鱼肉满了，{0}放回了待刮鳞的鱼里")), name);
    } catch (const fmt::format_error&) {
        tip = name;
    }
    NextSceneTip::Raise(world(), std::move(tip));
}

void ScalingSceneManager::KeepScrapeForReload() {
    const fg::GameObject* body = instantiatedFish.get();
    const fg::Transform* scales = body ? body->transform().find(kScalesChild) : nullptr;
    // A finished fish has been booked, so its scrape must not be carried into the next load.
    if (!fish || finished || !scales) return;
    fg::GameObject* carrier = world().createObject("Kept Scrape");
    // Without this the carrier would go away with the scene that is being left.
    world().markToSurvive(carrier);
    KeptScrape* kept = carrier->addComponent<KeptScrape>();
    // This is the same shared record, not a copy: TakeKeptScrape compares the pointers.
    kept->fish = fish;
    kept->totalValue = totalValue;
    kept->keptIn = world().activeSceneName();
    for (const fg::Transform* s : scales->children()) {
        const ScaleHealth* health = s->gameObject().getComponent<ScaleHealth>();
        KeptScrape::Scale scale;
        // A scale that popped off this frame stays active until its routine resumes, so the flag
        // is asked as well as the object.
        scale.poppedOff = !s->gameObject().activeSelf() || (health && health->IsPoppedOff());
        scale.cracked = health && health->GetIsBroken();
        scale.durability = health ? health->durability : 0;
        kept->scales.push_back(scale);
    }
}

void ScalingSceneManager::TakeKeptScrape() {
    KeptScrape* kept = world().findObjectOfType<KeptScrape>(true);
    if (!kept) return;
    // The same fish on the same body: its scrape goes on. Anything else starts afresh.
    if (kept->fish == fish && static_cast<std::int32_t>(kept->scales.size()) == numOfScales) {
        // KeepScrapeForReload stores no empty fish, so a match means that fish is set and its name
        // can be read for the message.
        totalValue = kept->totalValue;
        keptScales_ = std::move(kept->scales);
        applyKept_ = true;
        world().log().message("ScalingSceneManager: " + fish->fishName + " keeps its scrape (" +
                              std::to_string(totalValue) + " collected)");
    }
    // The carrier goes whether it matched or not, so a scrape is taken over at most once.
    world().destroy(&kept->gameObject());
}

void ScalingSceneManager::ApplyKeptScrape() {
    // After the scales' own start, which sets their durability from the fish.
    applyKept_ = false;
    const fg::GameObject* body = instantiatedFish.get();
    const fg::Transform* scales = body ? body->transform().find(kScalesChild) : nullptr;
    if (!scales) return;
    std::size_t i = 0;
    for (fg::Transform* s : scales->children()) {
        if (i >= keptScales_.size()) break;
        // Entries and scales are paired by position: the third entry belongs to the third child.
        // An entry is used up even when its child has no ScaleHealth, which keeps the rest in
        // step.
        const KeptScrape::Scale& kept = keptScales_[i++];
        ScaleHealth* health = s->gameObject().getComponent<ScaleHealth>();
        if (kept.poppedOff) {
            // Switched off directly rather than through Despawn, which would add the value again;
            // the restored total already holds it.
            s->gameObject().setActive(false);
            continue;
        }
        if (!health) continue;
        health->durability = kept.durability;
        if (kept.cracked) {
            health->isBroken = true;
            // The colour is otherwise set only by the contact that cracks the scale, so setting
            // the flag alone would leave it looking whole.
            if (fg::SpriteRenderer* sprite = health->spriteRenderer.get()) sprite->setColor(ScaleHealth::kCrackedColor);
        }
    }
    keptScales_.clear();
}

std::int32_t ScalingSceneManager::ScalesLeft() const {
    const fg::GameObject* body = instantiatedFish.get();
    const fg::Transform* scales = body ? body->transform().find(kScalesChild) : nullptr;
    if (!scales) return 0;
    std::int32_t left = 0;
    for (const fg::Transform* s : scales->children()) {
        const ScaleHealth* health = s->gameObject().getComponent<ScaleHealth>();
        // A cracked scale still counts as left. With 14 scales, 5 popped off and 2 of the others
        // cracked, this gives 9 and ScalesCracked gives 2.
        if (s->gameObject().activeSelf() && !(health && health->IsPoppedOff())) ++left;
    }
    return left;
}

std::int32_t ScalingSceneManager::ScalesCracked() const {
    const fg::GameObject* body = instantiatedFish.get();
    const fg::Transform* scales = body ? body->transform().find(kScalesChild) : nullptr;
    if (!scales) return 0;
    std::int32_t cracked = 0;
    for (const fg::Transform* s : scales->children())
        if (const ScaleHealth* health = s->gameObject().getComponent<ScaleHealth>())
            if (s->gameObject().activeSelf() && health->GetIsBroken()) ++cracked;
    return cracked;
}
