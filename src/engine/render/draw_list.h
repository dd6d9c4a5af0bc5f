#pragma once
// One frame's pictures, back to front, in screen pixels: what the render system hands
// to a draw backend. The lists keep their capacity from frame to frame.
#include "platform/render.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace fg {

class Text;

// A sprite, or a flat rectangle when sprite is null (or has no file).
struct DrawQuad {
    const Sprite* sprite = nullptr;
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};  // pixels, before rotation
    float angle = 0.0f;    // degrees, clockwise on screen
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
};

struct DrawVertex {
    glm::vec2 position;
    glm::vec4 color;
};

// Triangles: vertices [first, first + count) of DrawList::vertices, three per triangle.
struct DrawMesh {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A label laid out in its box. The Text lives for the duration of the draw call.
struct DrawLabel {
    const Text* text = nullptr;
    ScreenRect box;
    float pixelSize = 0.0f;  // the font's em height on screen
    glm::vec4 tint{1.0f};    // multiplies the label's colours (dimmed buttons)
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Quad, Mesh, Label };
    Kind kind;
    std::uint32_t index;
};

struct DrawList {
    Viewport viewport;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawCommand> commands;
    std::vector<DrawQuad> quads;
    std::vector<DrawMesh> meshes;
    std::vector<DrawVertex> vertices;
    std::vector<DrawLabel> labels;

    void clear() {
        commands.clear();
        quads.clear();
        meshes.clear();
        vertices.clear();
        labels.clear();
    }
    void addQuad(const DrawQuad& q) {
        commands.push_back({DrawCommand::Kind::Quad, static_cast<std::uint32_t>(quads.size())});
        quads.push_back(q);
    }
    void addLabel(const DrawLabel& l) {
        commands.push_back({DrawCommand::Kind::Label, static_cast<std::uint32_t>(labels.size())});
        labels.push_back(l);
    }
    // Adds the vertices pushed since `first` as one mesh (nothing when there are none).
    void closeMesh(std::uint32_t first) {
        const auto count = static_cast<std::uint32_t>(vertices.size()) - first;
        if (count == 0) return;
        commands.push_back({DrawCommand::Kind::Mesh, static_cast<std::uint32_t>(meshes.size())});
        meshes.push_back({first, count});
    }
};

// Puts a draw list on a screen (or anywhere). Called once per frame in the render phase.
class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    virtual void draw(const DrawList& list) = 0;
};

}  // namespace fg
