/*
 * Show sets the text and restarts the clock, onUpdate advances it, and refresh derives visibility,
 * height and fade from the elapsed time alone. The clock also runs in other scenes, so a popup may
 * end unseen.
 */
#include "customers/money_gain_popup.h"

#include "customers/customer_movement.h"
#include "platform/game_object.h"
#include "platform/world.h"

#include <algorithm>
#include <string>

void MoneyGainPopup::onStart() {
    canvas_ = getComponent<fg::Canvas>();
    refresh();
}

void MoneyGainPopup::Show(std::int32_t amount, glm::vec3 position) {
    if (fg::Text* text = label.get()) text->setText("+" + std::to_string(amount));
    origin_ = position + startOffset;
    elapsed_ = 0.0f;
    refresh();
}

void MoneyGainPopup::onUpdate() {
    if (!showing()) return;
    elapsed_ += world().time().deltaTime;
    refresh();
}

void MoneyGainPopup::refresh() {
    const bool visible = showing() && world().activeSceneName() == CustomerMovement::kHubWorld;
    // Comes before the early return so that the frame in which time runs out still hides the
    // canvas.
    if (fg::Canvas* c = canvas_.get(); c && c->enabled() != visible) c->setEnabled(visible);
    if (!showing()) return;
    // With the defaults, 0.25 s gives a share of 0.25: 0.3 units up and an alpha of 0.75.
    const float share = duration > 0.0f ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    transform().setPosition(origin_ + glm::vec3(0.0f, riseDistance * share, 0.0f));
    if (fg::Text* text = label.get()) {
        glm::vec4 color = text->color();
        color.a = 1.0f - share;
        text->setColor(color);
    }
}
