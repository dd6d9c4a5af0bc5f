#pragma once
// The E badge of the feeding zone while a customer eats: another E feeds nobody then, so
// the badge greys and a gold bar under it, full while the meat flies, shrinks to nothing
// as the customer eats; the badge takes its colour back when E feeds again.
#include "platform/component.h"
#include "platform/object.h"

#include <glm/glm.hpp>

#include <optional>

namespace fg {
class ContentRegistry;
class GameObject;
class SpriteRenderer;
}  // namespace fg

class FeedingLockBadge : public fg::Component {
public:
    static constexpr glm::vec4 kLockedTint{0.55f, 0.55f, 0.55f, 0.7f};

    fg::Ref<fg::GameObject> bar;  // editor-set: the bar under the badge, hidden while unlocked

    // What is left of the lock now, 1 from the throw until the customer eats, down to 0, or
    // none while E feeds.
    std::optional<float> lockLeft() const { return left_; }

    void onStart() override;
    void onUpdate() override;

private:
    friend void registerBoatTypes(fg::ContentRegistry& registry);

    void show(std::optional<float> left);

    fg::SpriteRenderer* badge_ = nullptr;
    glm::vec4 badgeColor_{1.0f};
    glm::vec3 barScale_{1.0f};
    float elapsed_ = 0.0f;
    std::optional<float> left_;
};
