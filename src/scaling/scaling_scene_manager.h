#pragma once
// The scaling close-up: takes the oldest unscaled fish from the inventory, slides its
// body (with its scales) up into view, sizes the camera to the fish and keeps the value
// of the scales scraped off so far. Finishing turns the fish into meat worth that value.
#include "platform/audio.h"
#include "platform/camera_system.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "scaling/kept_scrape.h"
#include "services/clamped_int.h"
#include "state/fish_item.h"
#include "state/player_inventory.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class ScalingSceneManager : public fg::Component {
public:
    static constexpr std::int32_t kLeastScaledValue = 5;  // a finished fish is worth at least this
    static constexpr const char* kScalesChild = "scales";

    std::shared_ptr<FishItem> fish;         // the fish being scaled; may be given before the start
    std::int32_t totalValue = 0;            // scaleValue for every scale removed
    std::shared_ptr<FishItem> defaultFish;  // shown when the inventory has none (editor-set)
    bool fishFromInventory = false;         // `fish` was taken out of the unscaled list here
    fg::Ref<PlayerInventory> playerInventory;
    std::int32_t numOfScales = 0;           // direct children of the body's "scales"
    fg::Ref<fg::GameObject> instantiatedFish;
    glm::vec3 startPosition{0.0f, -10.0f, 4.0f};
    glm::vec3 targetPosition{0.0f, 0.0f, 4.0f};  // editor-set
    float animationDuration = 1.0f;              // seconds of the slide (editor-set)
    float elapsedTime = 0.0f;
    std::vector<std::shared_ptr<fg::AudioClip>> squishSounds;  // one plays when the body arrives
    bool hasPlayedSquishSound = false;
    // The scene's shot (editor-set, may be empty). A surviving main camera is driven by
    // its brain, which keeps the live virtual camera's lens, so the fish's size goes there too.
    fg::Ref<fg::VirtualCamera> sceneCamera;

    void SetCameraSize(float size);
    std::int32_t GetFishScaleDurability() const { return fish ? fish->scaleDurability : 0; }
    std::int32_t GetFishScaleValue() const { return fish ? fish->scaleValue : 0; }
    // The largest value the fish can reach here: numOfScales x scaleValue.
    std::int32_t GetNumOfScales() const { return ClampedMul(numOfScales, GetFishScaleValue()); }
    std::int32_t GetTotalValue() const { return totalValue; }
    std::string GetHelpText() const { return fish ? fish->helpText : std::string(); }
    std::string GetFishName() const { return fish ? fish->fishName : std::string(); }
    void IncrementTotalValue() { totalValue = ClampedAdd(totalValue, GetFishScaleValue()); }
    // The fish becomes scaled, worth totalValue but at least 5, and joins the scaled list.
    // A full scaled list cannot take it: it then goes back, unscaled, to the front of the
    // unscaled list rather than vanish. A fish restored from the save is the catalogue's
    // shared record, so a private copy is the one marked. A second call does nothing.
    void SetFishScaledValue();
    bool IsFinished() const { return finished; }
    // Keeps the scrape of this fish (scales off, cracked and worn, the value collected) for
    // the scene loaded next: when that is this scene again with the same fish, it carries on.
    void KeepScrapeForReload();

    // Scales still on the body (whole or cracked) and the cracked ones among them.
    std::int32_t ScalesLeft() const;
    std::int32_t ScalesCracked() const;

    void onStart() override;
    void onUpdate() override;

private:
    void TakeKeptScrape();
    void ApplyKeptScrape();

    bool finished = false;  // SetFishScaledValue has handed the fish on
    std::vector<KeptScrape::Scale> keptScales_;  // to put back on the scales once they started
    bool applyKept_ = false;
};
