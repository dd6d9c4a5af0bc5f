#include "app/game_types.h"

#include "platform/content.h"
#include "platform/world.h"
#include "services/assets_manager.h"

namespace fg::app {

void registerGameTypes(ContentRegistry& /*registry*/) {}

namespace {

// Owned by the world, so the binding ends after the world's last object has gone.
class AssetsBinding : public EngineSystem {
public:
    explicit AssetsBinding(AssetStore& store) { AssetsManager::Instance().UseStore(&store); }
    ~AssetsBinding() override { AssetsManager::Instance().UseStore(nullptr); }
};

}  // namespace

void bindGameServices(World& world) { world.addSystem(std::make_unique<AssetsBinding>(world.assets())); }

}  // namespace fg::app
