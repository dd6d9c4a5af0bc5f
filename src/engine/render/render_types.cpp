// Content types of the world pictures, and the render systems of a world.
#include "engine/render/orbit_motion.h"
#include "engine/render/picture_size.h"
#include "engine/render/render_system.h"
#include "engine/render/render_wiring.h"
#include "engine/ui/ui_system.h"
#include "platform/content.h"

namespace fg {

// The strings are the names given to the registry, apart from the members they stand for, so a
// member can be renamed without touching them.
void registerRenderTypes(ContentRegistry& registry) {
    registry.component<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_)
        .field("sortingOrder", &SpriteRenderer::sortingOrder_);
    registry.component<LineRenderer>("LineRenderer")
        .field("points", &LineRenderer::points_)
        .field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .field("startWidth", &LineRenderer::startWidth_)
        .field("endWidth", &LineRenderer::endWidth_)
        .field("color", &LineRenderer::color_)
        .field("sortingOrder", &LineRenderer::sortingOrder_);
    registry.component<TrailRenderer>("TrailRenderer")
        .field("time", &TrailRenderer::time_)
        .field("emitting", &TrailRenderer::emitting_)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance_)
        .field("startWidth", &TrailRenderer::startWidth_)
        .field("endWidth", &TrailRenderer::endWidth_)
        .field("color", &TrailRenderer::color_)
        .field("sortingOrder", &TrailRenderer::sortingOrder_);
    registry.component<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize_)
        .field("backgroundColor", &Camera::backgroundColor_);
    // The travelled angle is left out, being running state that starts at 0; startDegrees sets the
    // starting point. Reverse is registered by name so that a button can be wired to it.
    registry.component<OrbitMotion>("OrbitMotion")
        .field("center", &OrbitMotion::center)
        .field("radius", &OrbitMotion::radius)
        .field("degreesPerSecond", &OrbitMotion::degreesPerSecond)
        .field("startDegrees", &OrbitMotion::startDegrees)
        .method<&OrbitMotion::Reverse>("Reverse");
}

void addPictureLoaders(AssetStore& assets) {
    // Takes either size reader and returns a loader that holds it by value, so the loader stays
    // valid after this function returns.
    auto loader = [](auto readSize) {
        return [readSize](const std::filesystem::path& file, AssetStore&) -> std::shared_ptr<Asset> {
            std::string error;
            const std::optional<glm::ivec2> size = readSize(file, error);
            // The reader's phrase follows the file name, as in "a.png: is not a PNG file".
            if (!size) throw ContentError(file.string() + ": " + error);
            // The sprite gets the size and the path; no pixels have been read at this point.
            return std::make_shared<Sprite>(*size, file);
        };
    };
    assets.addLoader(".png", loader(pngSize));
    assets.addLoader(".svg", loader(svgSize));
}

void addRenderSystems(World& world) {
    addPictureLoaders(world.assets());
    // RenderSystem just stores the world when built and looks up UiSystem while building a draw
    // list, so it can be added first.
    world.addSystem(std::make_unique<RenderSystem>(world));
    world.addSystem(std::make_unique<UiSystem>(world));
}

}  // namespace fg
