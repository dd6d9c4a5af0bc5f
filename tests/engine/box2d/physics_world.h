/*
 * Gives physics tests a world in which time moves one fixed step per frame, and a journal of
 * trigger notifications to compare with. A test places objects through the fixture's helpers,
 * attaches a listener where it wants to hear triggers, advances the steps and reads the journal.
 * All listeners made by the fixture write to the same journal, so it also shows the order of
 * notifications between objects.
 */
#pragma once
// A test world with the Box2D physics system and helpers to place bodies and colliders.
#include "engine/box2d/box2d_physics.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fg::test {

// Writes every trigger notification as "<label> enter|stay|exit <other object>".
class TriggerLog : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Optional actions for a test to run from inside a notification.
    std::function<void(TriggerLog&, Collider2D&)> onEnterDo, onStayDo, onExitDo;

    void onTriggerEnter(Collider2D& other) override { note("enter", other, onEnterDo); }
    void onTriggerStay(Collider2D& other) override { note("stay", other, onStayDo); }
    void onTriggerExit(Collider2D& other) override { note("exit", other, onExitDo); }

private:
    // The line is written before the action runs, so whatever the action sets off appears after it
    // in the journal. Without a label the listener's own object name is used, as in "Hook enter
    // Fish".
    void note(const char* what, Collider2D& other, const std::function<void(TriggerLog&, Collider2D&)>& then) {
        if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + " " + what + " " + other.gameObject().name());
        if (then) then(*this, other);
    }
};

struct PhysicsTest : ::testing::Test {
    std::vector<std::string> journal;  // first, so it outlives the leaves of the shutdown
    TestWorld tw;
    // Initialised from the world, so it has to stay declared after it.
    Box2DPhysics& physics = addBox2DPhysics(*tw);

    World& world() { return *tw; }
    // Frames of exactly one physics step each.
    void steps(int n) { tw.frames(n, 0.02); }

    // Position and layer are set before the caller adds a collider, so the collider starts out in
    // the right place.
    GameObject* object(const std::string& name, glm::vec2 position = {0, 0}, int layer = 0) {
        GameObject* o = world().createObject(name);
        o->transform().setPosition({position, 0.0f});
        o->setLayer(layer);
        return o;
    }
    BoxCollider2D* box(const std::string& name, glm::vec2 position, glm::vec2 size, int layer = 0) {
        auto* c = object(name, position, layer)->addComponent<BoxCollider2D>();
        c->setSize(size);
        return c;
    }
    CircleCollider2D* circle(const std::string& name, glm::vec2 position, float radius, int layer = 0) {
        auto* c = object(name, position, layer)->addComponent<CircleCollider2D>();
        c->setRadius(radius);
        return c;
    }
    // Gravity is off unless asked for, so a body stays where the test put it.
    Rigidbody2D* body(GameObject& o, RigidbodyType2D type, float gravityScale = 0.0f) {
        auto* rb = o.addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        rb->setGravityScale(gravityScale);
        return rb;
    }
    TriggerLog* listen(GameObject& o, std::string label = {}) {
        auto* log = o.addComponent<TriggerLog>();
        log->journal = &journal;
        log->label = std::move(label);
        return log;
    }
};

}  // namespace fg::test
