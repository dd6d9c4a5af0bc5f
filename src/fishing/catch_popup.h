#pragma once
// The moment of a catch: the kind's translated name and worth float up in gold from where
// the fish was caught, fading out over `lifetime`, with the catch sound. Made from a
// template (FishHealth.catchPopup) and gone by itself at the end.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/fish_item.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace fg {
class ContentRegistry;
}

class CatchPopup : public fg::Component {
public:
    float riseSpeed = 1.2f;  // world units per second
    float lifetime = 1.0f;   // seconds from full colour to gone
    glm::vec4 color{0.949f, 0.714f, 0.196f, 1.0f};  // the accent gold
    std::shared_ptr<fg::AudioClip> catchSound;     // at the catch's position (editor-set)
    glm::vec2 offset{0.0f};  // world units from the catch where the line starts (clear of the hook)
    // World y its top edge stays under (editor-set: below the boat's keel, so that a catch
    // near the surface reads on the water, not over the hull); none by default.
    float ceiling = std::numeric_limits<float>::infinity();

    // "+1 Sardine  worth 8" in the current language, on the first text label below, and the sound.
    void show(const FishItem& fish);
    // The line "+1 NAME  worth VALUE" for `fish` in the current language.
    static std::string lineFor(const FishItem& fish);

    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    void keepUnderCeiling();

    float age = 0.0f;
    float halfHeight = 0.0f;  // of its rectangle, world units
    fg::Ref<fg::Text> label;
    std::vector<std::pair<fg::Ref<fg::Image>, glm::vec4>> backings;  // faded along with the text
};
