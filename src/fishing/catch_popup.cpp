/*
 * Shows a catch as a line of text that rises and fades out. show() must come first: it finds the
 * label, records the picture colours, resets the age and places the object, and onUpdate() then
 * works from that state each frame until it asks the world to destroy the object. Both finish
 * their moves with the same ceiling check.
 */
#include "fishing/catch_popup.h"

#include "localization/localizor.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/audio_manager.h"

#include <algorithm>

namespace {

// `pattern` with "{0}" and "{1}" replaced by the two values.
std::string fill(std::string pattern, const std::string& first, const std::string& second) {
    // Only the first occurrence of each mark is replaced, and an absent one is skipped. With "+1
    // {0}  {1}", Sardine and 8 give "+1 Sardine  8".
    for (const auto& [mark, value] : {std::pair{"{0}", &first}, std::pair{"{1}", &second}})
        if (const std::size_t at = pattern.find(mark); at != std::string::npos) pattern.replace(at, 3, *value);
    return pattern;
}

}  // namespace

std::string CatchPopup::lineFor(const FishItem& fish) {
    const std::string name = Localizor::GetLoc(fish.fishName, true).value_or(fish.fishName);
    const std::string pattern = Localizor::GetLoc("catch.popup", true).value_or("+1 {0}  {1}");
    return fill(pattern, name, std::to_string(fish.value));
}

void CatchPopup::show(const FishItem& fish) {
    label = gameObject().getComponentInChildren<fg::Text>();
    if (fg::Text* text = label.get()) {
        text->setText(lineFor(fish));
        text->setColor(color);
    }
    backings.clear();
    // The starting colours are kept so that each frame scales the original alpha, not one already
    // faded.
    for (fg::Image* image : gameObject().getComponentsInChildren<fg::Image>()) backings.emplace_back(image, image->color());
    age = 0.0f;
    const fg::UIRect* rect = getComponent<fg::UIRect>();
    // A rectangle 40 high at scale 0.02 gives 0.4. Without one the ceiling limits the position
    // itself.
    halfHeight = rect ? 0.5f * rect->sizeDelta().y * transform().lossyScale().y : 0.0f;
    // Played before the offset is applied, so the sound comes from the catch and not from the
    // shifted text.
    AudioManager::PlayOneShot(catchSound, transform().position());
    transform().translate({offset.x, offset.y, 0.0f});
    keepUnderCeiling();
}

void CatchPopup::keepUnderCeiling() {
    glm::vec3 at = transform().position();
    if (at.y + halfHeight <= ceiling) return;
    // With a ceiling of -9.5 and a half height of 0.4, the position stops at -9.9.
    at.y = ceiling - halfHeight;
    transform().setPosition(at);
}

void CatchPopup::onUpdate() {
    const float dt = world().time().deltaTime;
    age += dt;
    transform().translate({0.0f, riseSpeed * dt, 0.0f});
    keepUnderCeiling();
    // At age 0.25 of a 1 second lifetime, 0.75 of the alpha is left. A lifetime of 0 skips the
    // division and the popup goes in its first update.
    const float left = lifetime > 0.0f ? std::clamp(1.0f - age / lifetime, 0.0f, 1.0f) : 0.0f;
    if (fg::Text* text = label.get()) text->setColor({color.r, color.g, color.b, color.a * left});
    for (auto& [image, base] : backings)
        if (fg::Image* i = image.get()) i->setColor({base.r, base.g, base.b, base.a * left});
    if (age >= lifetime) world().destroy(&gameObject());
}
