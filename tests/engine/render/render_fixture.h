#pragma once
// A headless world with the render and UI systems, a scripted pointer and a backend
// that keeps the last draw list, for the render and UI tests.
#include "engine/render/render_system.h"
#include "engine/render/render_wiring.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <string>

namespace fg::test {

class RecordingBackend : public DrawBackend {
public:
    void draw(const DrawList& list) override {
        last = list;
        ++draws;
    }
    DrawList last;
    int draws = 0;
};

struct RenderFixture {
    TestWorld tw;
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
    RecordingBackend backend;
    glm::vec2 pointer{0.0f};
    bool pointerDown = false;

    explicit RenderFixture(std::filesystem::path assets = {}) : tw(std::move(assets)) {
        registerRenderTypes(tw.registry);
        registerUiTypes(tw.registry);
        addRenderSystems(*tw);
        render = tw->system<RenderSystem>();
        ui = tw->system<UiSystem>();
        render->setBackend(&backend);
        tw->setInputPump(withUiInput(*tw, [this](Input& in) {
            in.setPointer(pointer);
            in.setPointerDown(pointerDown);
        }));
    }
    ~RenderFixture() { render->setBackend(nullptr); }

    World& world() { return *tw; }
    void frame() { tw.frames(1); }

    Camera* camera(glm::vec3 position = {0.0f, 0.0f, -10.0f}) {
        GameObject* o = tw->createObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition(position);
        return o->addComponent<Camera>();
    }
    GameObject* canvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = tw->createObject(name);
        o->addComponent<Canvas>()->setSortingOrder(sortingOrder);
        return o;
    }
    // A UI object whose rectangle is `size` reference pixels with its centre `center`
    // pixels from the parent's bottom-left corner.
    GameObject* box(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        GameObject* o = tw->createObject(name, &parent->transform());
        UIRect* r = o->addComponent<UIRect>();
        r->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r->setAnchoredPosition(center);
        r->setSizeDelta(size);
        return o;
    }
    // Screen point of a reference point given from the canvas's bottom-left (headless
    // screen: the same numbers with y flipped).
    static glm::vec2 screen(glm::vec2 reference) { return {reference.x, 720.0f - reference.y}; }

    // Presses at `from` and releases at `to`, one frame each.
    void pressAndRelease(glm::vec2 from, glm::vec2 to) {
        pointer = from;
        pointerDown = true;
        frame();
        pointer = to;
        pointerDown = false;
        frame();
    }
};

}  // namespace fg::test
