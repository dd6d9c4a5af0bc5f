#pragma once
// Tracks which deck zone the character stands in, from the trigger contacts of its
// collider with the zone objects "Fishing Trigger", "Scaling Trigger" and "Feeding
// Trigger". Each zone has a zone indicator (shown while the character is in it) and an
// action indicator (shown while the zone's action can start), and a bobbing marker.
#include "boat/sprite_effect.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace fg {
class Collider2D;
class ContentRegistry;
}

class InterationsHandler : public fg::Component {
public:
    static constexpr const char* kFishingZone = "Fishing Trigger";
    static constexpr const char* kScalingZone = "Scaling Trigger";
    static constexpr const char* kFeedingZone = "Feeding Trigger";

    // Action indicators (editor-set): shown only while the zone's action can start.
    fg::Ref<fg::GameObject> fishingIndicator, scalingIndicator, feedingIndicator;
    // Zone indicators (editor-set): shown whenever the character is in the zone.
    fg::Ref<fg::GameObject> fishingIndicator1, scalingIndicator1, feedingIndicator1;
    // The zone the character is in, by its object's name; empty for none.
    std::string lastInteraction;
    // Zone markers (editor-set): 0 fishing, 1 scaling, 2 feeding.
    std::vector<fg::Ref<SpriteEffect>> spriteEffects;

    // Each sets lastInteraction and shows the zone's indicators as the inventory allows.
    void EnterFishing();
    void EnterScaling();
    void EnterFeeding();
    // Each hides the zone's two indicators and stops its marker.
    void ExitFishing();
    void ExitScaling();
    void ExitFeeding();

    // All six indicators start hidden.
    void onStart() override;
    void onTriggerEnter(fg::Collider2D& other) override;
    void onTriggerStay(fg::Collider2D& other) override;
    void onTriggerExit(fg::Collider2D& other) override;

private:
    // The zone's index (0, 1, 2) for a zone object's name, or -1.
    static int zoneOf(const std::string& name);
    void enter(int zone);
    void marker(int zone, bool start);
};
