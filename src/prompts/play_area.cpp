/*
 * Collects screen rectangles of the current play each frame and hands them to the ad service as
 * areas to keep clear. onStart finds the components, onUpdate rebuilds the list from sprites and
 * fixed margins projected through the main camera, and alsoKeepClear appends to it until the next
 * rebuild. Without a main camera an empty list goes out.
 */
#include "prompts/play_area.h"

#include "boat/player_movement.h"
#include "customers/customer_manager.h"
#include "fishing/hook_launcher.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"

#include <algorithm>

namespace {

// Around the hook: its line up to the stern, and the water it sinks into and steers through.
constexpr float kHookHalfWidth = 2.0f;
constexpr float kHookAbove = 1.5f;
constexpr float kHookBelow = 4.0f;

// Sorts the corners, so a and b may come in either order. While any is false the box is replaced,
// not extended, so its old contents don't matter.
void grow(fg::ScreenRect& box, bool& any, glm::vec2 a, glm::vec2 b) {
    const fg::ScreenRect r{glm::min(a, b), glm::max(a, b)};
    box = any ? fg::ScreenRect{glm::min(box.min, r.min), glm::max(box.max, r.max)} : r;
    any = true;
}

// An inactive object ends the walk for its whole subtree, whereas one with a missing or disabled
// sprite still has its children measured.
void addSprites(const fg::GameObject& object, const fg::Camera& camera, fg::ScreenRect& box, bool& any) {
    if (!object.activeInHierarchy()) return;
    if (const auto* s = object.getComponent<fg::SpriteRenderer>(); s && s->enabled() && s->sprite()) {
        const glm::vec3 p = s->transform().position();
        const glm::vec3 scale = s->transform().lossyScale();
        const glm::vec2 half = 0.5f * s->size() * glm::abs(glm::vec2(scale.x, scale.y));
        grow(box, any, camera.worldToScreenPoint({p.x - half.x, p.y - half.y, p.z}),
             camera.worldToScreenPoint({p.x + half.x, p.y + half.y, p.z}));
    }
    for (const fg::Transform* child : object.transform().children()) addSprites(child->gameObject(), camera, box, any);
}

template <class T>
bool live(const fg::Ref<T>& ref) {
    const T* c = ref.get();
    return c && c->isActiveAndEnabled();
}

}  // namespace

bool PlayArea::spriteBox(const fg::GameObject& object, const fg::Camera& camera, fg::ScreenRect& box) {
    bool any = false;
    addSprites(object, camera, box, any);
    return any;
}

void PlayArea::onStart() {
    // Looked up once; live() rechecks each one every frame, so a missing or disabled one simply
    // adds no rectangle.
    cook_ = world().findObjectOfType<PlayerMovement>(true);
    launcher_ = world().findObjectOfType<HookLauncher>(true);
    scaling_ = world().findObjectOfType<ScalingSceneManager>(true);
}

void PlayArea::onUpdate() {
    rects_.clear();
    const fg::Camera* camera = fg::Camera::main(world());
    if (camera) {
        fg::ScreenRect box;
        if (live(cook_) && spriteBox(cook_->gameObject(), *camera, box)) rects_.push_back(box);
        if (const CustomerManager* customers = CustomerManager::Instance.get())
            if (const fg::GameObject* customer = customers->customerObject(); customer && spriteBox(*customer, *camera, box))
                rects_.push_back(box);
        if (live(launcher_))
            if (const fg::GameObject* hook = launcher_->hook()) {
                // A hook at height 10 is covered from 6 to 11.5, and 2 units to either side.
                const glm::vec3 p = hook->transform().position();
                bool any = false;
                grow(box, any, camera->worldToScreenPoint({p.x - kHookHalfWidth, p.y - kHookBelow, p.z}),
                     camera->worldToScreenPoint({p.x + kHookHalfWidth, p.y + kHookAbove, p.z}));
                rects_.push_back(box);
                // The line, from the hook up to the firing point at the stern, a box of its own
                // so that the water beside the hook and under the line stays free.
                if (const fg::GameObject* from = launcher_->firingPoint.get()) {
                    // Cleared so the line starts a new box instead of widening the hook's.
                    any = false;
                    grow(box, any, camera->worldToScreenPoint(from->transform().position()), camera->worldToScreenPoint(p));
                    rects_.push_back(box);
                }
            }
        if (live(scaling_))
            if (const fg::GameObject* fish = scaling_->instantiatedFish.get(); fish && spriteBox(*fish, *camera, box))
                rects_.push_back(box);
    }
    // Copied so that extras from alsoKeepClear stay out of rects(); last frame's extras are
    // dropped here.
    handed_.assign(rects_.begin(), rects_.end());
    handOver();
}

// Call it after this frame's onUpdate, which would otherwise discard the rectangle. The whole list
// is sent again.
void PlayArea::alsoKeepClear(const fg::ScreenRect& rect) {
    handed_.push_back(rect);
    handOver();
}

void PlayArea::handOver() {
    if (fg::AdService* ads = fg::AdService::find(world())) ads->setKeepClear(handed_);
}
