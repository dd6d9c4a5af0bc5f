/*
 * Holds two start-up steps of the game: filling the content registry from each module's own
 * register function, and tying the AssetsManager to one world's asset store for as long as that
 * world keeps its systems.
 */
#include "app/game_types.h"

#include "animation/animation_types.h"
#include "boat/boat_types.h"
#include "collection/collection_types.h"
#include "customers/customer_types.h"
#include "fishing/fishing_types.h"
#include "gamepad/gamepad_types.h"
#include "localization/localization_types.h"
#include "platform/content.h"
#include "platform/world.h"
#include "platformer/two_d_platformer_movement.h"
#include "prompts/prompt_types.h"
#include "scaling/scaling_types.h"
#include "services/assets_manager.h"
#include "services/audio_manager.h"
#include "settings/settings_types.h"
#include "shop/shop_types.h"
#include "state/state_types.h"

namespace fg::app {

// A new module needs its own call here to have its types in the registry before the first scene
// loads. GameSession runs this right after registerEngineTypes, ahead of constructing the world.
void registerGameTypes(ContentRegistry& registry) {
    registerStateTypes(registry);
    registerShopTypes(registry);
    registerAudioServiceTypes(registry);
    registerFishingTypes(registry);
    registerBoatTypes(registry);
    registerLocalizationTypes(registry);
    registerPromptTypes(registry);
    registerScalingTypes(registry);
    registerCustomerTypes(registry);
    registerAnimationTypes(registry);
    registerPlatformerTypes(registry);
    registerSettingsTypes(registry);
    registerCollectionTypes(registry);
    registerGamepadTypes(registry);
}

namespace {

// Owned by the world, so the binding ends after the world's last object has gone.
class AssetsBinding : public EngineSystem {
public:
    // The manager is reached through a static accessor and is not owned by the world, so it gets a
    // plain pointer to the store. The destructor withdraws that pointer, which would otherwise
    // dangle once the world is gone.
    explicit AssetsBinding(AssetStore& store) { AssetsManager::Instance().UseStore(&store); }
    ~AssetsBinding() override { AssetsManager::Instance().UseStore(nullptr); }
};

}  // namespace

// The constructor binds the store at once, before the world takes ownership of the system.
void bindGameServices(World& world) { world.addSystem(std::make_unique<AssetsBinding>(world.assets())); }

}  // namespace fg::app
