#pragma once
// The scaling panel: the fish's translated name and hint, the scales taken off over the
// scales on the body ("5/14") beside the value collected over the largest reachable value
// ("10/28"), and the number of fish still waiting to be scaled.
// Labels are rewritten only when what they show has changed.
#include "localization/m_language.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <cstdint>
#include <optional>
#include <string>

class FishItem;
class PlayerInventory;
class ScalingSceneManager;

class DisplayStats : public fg::Component {
public:
    fg::Ref<ScalingSceneManager> sceneManager;
    fg::Ref<fg::Text> fishName;              // editor-set
    fg::Ref<fg::Text> fishSpecificHelpText;  // editor-set
    fg::Ref<fg::Text> sceneScales;           // editor-set: the value
    fg::Ref<fg::Text> scalesTaken;           // editor-set, may be empty: the scale count
    fg::Ref<fg::Text> inventory;             // editor-set
    fg::Ref<PlayerInventory> playerInventory;

    void onStart() override;
    void onUpdate() override;

private:
    // What the labels show now, so that an unchanged frame costs no text work.
    std::int32_t shownTotal = -1, shownLargest = -1, shownWaiting = -1, shownTaken = -1, shownScales = -1;
    const FishItem* shownFish = nullptr;
    std::optional<MLanguage> shownLanguage;
};
