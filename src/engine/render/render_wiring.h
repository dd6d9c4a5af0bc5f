#pragma once
// What the app's wiring calls: the picture, line, camera and UI types for content, and
// the render and UI systems with the picture loaders.
#include "platform/render.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"

namespace fg {

class AssetStore;

// Adds ".png" and ".svg" loaders that read a picture's size (no decoding, no video).
void addPictureLoaders(AssetStore& assets);
// Adds the render system (no draw backend yet: a window or an off-screen target attaches
// one), the UI system and the picture loaders.
void addRenderSystems(World& world);

}  // namespace fg
