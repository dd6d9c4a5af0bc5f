/*
 * Both readers return a size or put a phrase without a subject in the error text, for the caller
 * to set the file name before. The PNG reader checks a fixed 24-byte header, while the SVG reader
 * parses the whole document and looks at its root element. A side above 65536 is refused in either
 * format.
 */
#include "engine/render/picture_size.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fg {

std::optional<glm::ivec2> pngSize(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first 24 bytes hold the signature, the chunk's length and name, then the width at 16 and
    // the height at 20. A shorter file stops here.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(kSignature, kSignature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        error = "is not a PNG file";
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        // Big-endian: 00 00 01 00 gives 256. Widening to unsigned first keeps a high top byte from
        // overflowing a signed int in the shift.
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
               std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) {
        error = "has an unusable size " + std::to_string(w) + "x" + std::to_string(h);
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(w), static_cast<int>(h));
}

namespace {

// "64", "64px", "64.5" → the number; other units (%, em, mm) are not pixel sizes.
std::optional<double> pixelLength(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v) || v <= 0) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

}  // namespace

std::optional<glm::ivec2> svgSize(const std::filesystem::path& file, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = std::string("is not readable SVG: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node svg = doc.child("svg");
    if (!svg) {
        error = "has no <svg> root element";
        return std::nullopt;
    }
    // A missing attribute reads as empty text, which pixelLength rejects.
    std::optional<double> w = pixelLength(svg.attribute("width").value());
    std::optional<double> h = pixelLength(svg.attribute("height").value());
    // One unusable length drops the other too: width 100% with height 50 takes both from the
    // viewBox, so "0 0 24 12" gives 24 by 12.
    if (!w || !h) {
        std::string viewBox = svg.attribute("viewBox").value();
        std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
        std::istringstream box(viewBox);
        double x = 0, y = 0, bw = 0, bh = 0;
        if (!(box >> x >> y >> bw >> bh) || bw <= 0 || bh <= 0) {
            error = "gives no size: set width and height in px, or a viewBox";
            return std::nullopt;
        }
        w = bw;
        h = bh;
    }
    // Checked before the casts below, since converting a double too large for int is undefined.
    if (*w > 1 << 16 || *h > 1 << 16) {
        error = "is too large";
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h)));
}

}  // namespace fg
