#pragma once
// Reads the pixel size of a PNG or SVG file without decoding it, so sprites load on
// machines with no video device.
#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace fg {

// Width and height from the PNG header; nullopt (with the reason in `error`) when the
// file is not a readable PNG.
std::optional<glm::ivec2> pngSize(const std::filesystem::path& file, std::string& error);
// Width and height of the root <svg> element (its width/height in px, or its viewBox);
// rounded up to whole pixels, as the rasteriser makes them.
std::optional<glm::ivec2> svgSize(const std::filesystem::path& file, std::string& error);

}  // namespace fg
