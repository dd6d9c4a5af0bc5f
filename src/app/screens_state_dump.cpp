/*
 * Answers which screens are up and what the main camera sees by looking the objects up in the
 * world anew at each call, keeping nothing between calls.
 */
#include "app/screens_state_dump.h"

#include "boat/main_menu.h"
#include "platform/camera_system.h"
#include "platform/render.h"
#include "platform/world.h"
#include "prompts/yszcbutton.h"
#include "shop/shop_menu.h"

namespace fg::app {

namespace {

Json rect(glm::vec2 min, glm::vec2 max) { return {{"minX", min.x}, {"minY", min.y}, {"maxX", max.x}, {"maxY", max.y}}; }

}  // namespace

void addScreensState(World& world, Json& dump) {
    dump["menuShown"] = world.findObjectOfType<MainMenu>() != nullptr;  // active ones only
    dump["shopOpen"] = world.findObjectOfType<ShopMenu>() != nullptr;
    // Finding the component is not enough: its yszc must be set and active in the hierarchy,
    // parents included.
    const yszcbutton* notice = world.findObjectOfType<yszcbutton>(true);
    dump["privacyShown"] = notice && notice->yszc && notice->yszc->activeInHierarchy();
    const Camera* camera = Camera::main(world);
    if (camera) {
        const glm::vec2 center(camera->transform().position());
        // A view of 16 by 9 centred on (2, 1) gives x from -6 to 10 and y from -3.5 to 5.5.
        const glm::vec2 half = camera->viewSize() * 0.5f;
        dump["camera"] = rect(center - half, center + half);
    } else {
        dump["camera"] = nullptr;
    }
    const CameraConfiner2D* confiner = world.findObjectOfType<CameraConfiner2D>();
    const std::optional<WorldRect> bounds = confiner ? confiner->bounds() : std::nullopt;
    dump["cameraBounds"] = bounds ? rect(bounds->min, bounds->max) : Json(nullptr);
}

}  // namespace fg::app
