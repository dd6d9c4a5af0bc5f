#pragma once
// 2-D physics: rigid bodies, colliders, trigger notifications and queries.
//
// Units: metres, seconds, kilograms, degrees. The xy plane of the world is the physics
// plane; z is left alone. Gravity is (0, -9.81) m/s² unless changed.
//
// Bodies and colliders take part while they are active and enabled. A collider belongs
// to the nearest Rigidbody2D on its object or a parent; without one it is a static
// collider. At each physics step the system (1) pushes every transform the game moved
// since the last step into its body, (2) integrates, (3) writes the poses of dynamic
// and kinematic bodies back to their transforms and (4) delivers trigger notifications.
// Queries and bounds see the physics state as of the last step (or syncTransforms()):
// moving a collider by its transform takes effect at the next step, while a collider
// that is new, switched on or reshaped is found at once, where its object is then.
//
// Trigger notifications: for every pair of overlapping colliders of which at least one
// is a trigger and at least one belongs to a Rigidbody2D (of any type), onTriggerEnter
// in the first step they overlap, onTriggerStay in each further step, onTriggerExit in
// the step they part, or at once when one of them is disabled, deactivated or destroyed.
// Within a step, leaves come first, then enters, then stays. Each goes to every
// component (enabled or not) of the collider's object and, when its Rigidbody2D sits on
// another object, of that object too, with the other collider as the argument; objects
// that are inactive or being destroyed get nothing. Notifications run after the step,
// never from inside the physics engine, so they may change the world freely.
//
// Layers filter queries only: colliders of every layer collide with and trigger each other.
#include "platform/component.h"
#include "platform/content.h"
#include "platform/world.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class Collider2D;
class Physics2D;
class Rigidbody2D;
class World;

// Adds Rigidbody2D, BoxCollider2D, CircleCollider2D and PolygonCollider2D with their
// editor fields.
void registerPhysicsTypes(ContentRegistry& registry);

// ---- layers --------------------------------------------------------------------------

// A set of the 32 physics layers, one bit per layer (bit n = layer n). In content a mask
// is an integer of bits, or a list of layer names and numbers: ["Obstacle", 9].
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // so `1u << 8` reads as a mask

    // The mask of one layer; empty for a layer outside 0..31.
    static constexpr LayerMask of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    static constexpr LayerMask everything() { return LayerMask(0xFFFFFFFFu); }
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // Layer names as the world's physics system knows them (the default names when the
    // world has none). Unknown names add nothing / give -1 / give "".
    static LayerMask getMask(const World& world, std::initializer_list<std::string_view> names);
    static int nameToLayer(const World& world, std::string_view name);
    static std::string layerToName(const World& world, int layer);
};

// Every layer but "Ignore Raycast" (2): what queries test when no mask is given.
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

// The names of the 32 layers. Defaults: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the rest are unnamed.
class LayerNames {
public:
    static constexpr int kCount = 32;
    static constexpr const char* kSettingsAsset = "settings/layers";  // assets/settings/layers.json

    LayerNames();

    // The layer of that name, or -1.
    int layer(std::string_view name) const;
    // The layer's name; "" for an unnamed layer or one outside 0..31.
    const std::string& name(int layer) const;
    // Names (or renames) a layer; an empty name clears it. Ignores layers outside 0..31.
    void set(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

    // Reads {"layers": {"Obstacle": 8, ...}} over the current names. Throws
    // ContentError naming `file` for a layer outside 0..31 or a name given to two layers.
    void read(const Json& settings, const std::string& file);
    // The defaults with assets/settings/layers.json (when there is one) read over them.
    // Throws ContentError for a bad file.
    static LayerNames fromAssets(AssetStore& assets);

private:
    std::array<std::string, kCount> names_;
};

template <>
struct FieldCodec<LayerMask> {
    // An integer of bits, or a list of layer names (from assets/settings/layers.json and
    // the defaults) and layer numbers. An unknown name is a ContentError.
    static void read(const Json& v, LayerMask& out, LoadContext& ctx);
    static Json write(const LayerMask& v) { return v.value; }
};

// ---- plain types ---------------------------------------------------------------------

// An axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 center{0.0f};
    glm::vec2 extents{0.0f};  // half the size

    glm::vec2 size() const { return extents * 2.0f; }
    glm::vec2 min() const { return center - extents; }
    glm::vec2 max() const { return center + extents; }
    // Inclusive of the edges.
    bool contains(glm::vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    static Bounds2D fromMinMax(glm::vec2 min, glm::vec2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};

// What a ray or circle cast met. The collider pointer is valid until the end of the
// frame; keep a Ref to hold on to it longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};     // where the cast touched the collider, world units
    glm::vec2 normal{0.0f};    // the collider's surface normal there (unit length)
    glm::vec2 centroid{0.0f};  // the cast's centre at the hit (the point itself for a ray)
    float distance = 0.0f;     // metres along the direction from the origin to the hit
    float fraction = 0.0f;     // distance over the cast's length (0 for an infinite cast)

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A collider's outline in its object's space, before the object's scale.
struct ColliderOutline {
    bool isCircle = false;
    glm::vec2 center{0.0f};         // circle
    float radius = 0.0f;            // circle
    std::vector<glm::vec2> points;  // polygon: any winding, may be concave
};

// ---- components ----------------------------------------------------------------------

// Moves its object by physics. Dynamic bodies feel gravity, forces and collisions;
// kinematic ones move only by their velocity; static ones stay put. Setters take
// effect at once.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    // Metres per second. Static bodies have none.
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity for this body; 1 by default, 0 for none.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // True: collisions and torques never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // False takes the body and its colliders out of the simulation and the queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    // Kilograms, above 0 (dynamic bodies); 1 by default whatever the colliders' size.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Linear and angular damping, per second; 0 and 0.05 by default.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // The body's pose: the transform's as of the last step, or as set here.
    glm::vec2 position() const;
    // Moves body and transform at once (z kept).
    void setPosition(glm::vec2 position);
    // Degrees about z.
    float rotation() const;
    void setRotation(float degrees);

    // Newtons (Force, applied over the next step) or newton-seconds (Impulse). Dynamic
    // bodies only.
    void addForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class Physics2D;
    friend void registerPhysicsTypes(ContentRegistry& registry);

    void changed();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    glm::vec2 velocity_{0.0f};  // kept while the body is out of the world
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Physics2D* physics_ = nullptr;  // set while in the world
    std::uint32_t slot_ = UINT32_MAX;
};

// The base of the collider shapes. A trigger collider reports overlaps (see the top of
// this header) and never collides.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The shape's centre in the object's space, before the object's scale.
    glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 offset);
    // Surface friction, 0 (ice) and up; 0.4 by default. Two touching colliders rub with
    // the square root of the product of theirs, so a character of friction 0 slides
    // along any floor at the speed its controller gives it.
    float friction() const { return friction_; }
    void setFriction(float friction);

    // The world box around the shape; an empty box at the object's position while the
    // collider is not in the physics world.
    Bounds2D bounds() const;
    // The point of the shape nearest to `point` (the point itself when inside); the
    // point unchanged while the collider is not in the physics world.
    glm::vec2 closestPoint(glm::vec2 point) const;
    bool overlapPoint(glm::vec2 point) const;
    // The body the collider belongs to, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    virtual ColliderOutline outline() const = 0;

    void onActivate() override;
    void onDeactivate() override;

protected:
    Collider2D() = default;
    // Subclasses call this after changing their shape.
    void shapeChanged();

private:
    friend class Physics2D;
    friend void registerPhysicsTypes(ContentRegistry& registry);

    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    Physics2D* physics_ = nullptr;  // set while in the world
    std::uint32_t slot_ = UINT32_MAX;
};

class BoxCollider2D : public Collider2D {
public:
    // Width and height before the object's scale; 1 x 1 by default.
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);
    ColliderOutline outline() const override;

private:
    friend void registerPhysicsTypes(ContentRegistry& registry);
    glm::vec2 size_{1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    // Before the object's scale (the larger of |x| and |y| scale applies); 0.5 by default.
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderOutline outline() const override;

private:
    friend void registerPhysicsTypes(ContentRegistry& registry);
    float radius_ = 0.5f;
};

// A simple polygon (convex or not, either winding); concave or many-sided ones are
// split into convex pieces. The default is a unit square.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void setPoints(std::vector<glm::vec2> points);
    ColliderOutline outline() const override;

private:
    friend void registerPhysicsTypes(ContentRegistry& registry);
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// ---- the system ----------------------------------------------------------------------

// The physics world of a World and its queries. Components reach it with
// Physics2D::of(world()). Queries test the colliders on layers in `mask`; a collider's
// layer is its object's. Queries may not be called from inside the physics engine
// (no game code runs there).
class Physics2D : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world's physics system; throws std::logic_error when the world has none.
    static Physics2D& of(const World& world);

    virtual glm::vec2 gravity() const = 0;
    virtual void setGravity(glm::vec2 metresPerSecondSquared) = 0;
    // True (default): queries also meet trigger colliders.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) {
        if (hit != queriesHitTriggers_) ++settingChanges_;
        queriesHitTriggers_ = hit;
    }
    // True (default): a cast that starts inside a collider meets it at distance 0.
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void setQueriesStartInColliders(bool start) {
        if (start != queriesStartInColliders_) ++settingChanges_;
        queriesStartInColliders_ = start;
    }
    LayerNames& layers() { return layers_; }
    const LayerNames& layers() const { return layers_; }

    // Pushes transforms moved since the last step into their bodies now.
    virtual void syncTransforms() = 0;

    // The nearest collider along the ray. `direction` need not be unit length; a zero
    // direction or distance only finds a collider the origin lies in. A ray starting
    // inside a collider (see queriesStartInColliders) meets it at the origin, its normal
    // pointing back along the ray. An infinite distance is cut at 10 km.
    virtual RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                 LayerMask mask = kDefaultRaycastLayers) = 0;
    // Every collider along the ray, nearest first, into `results` (cleared first).
    virtual std::size_t raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                                   std::vector<RaycastHit2D>& results) = 0;
    // The first collider a circle of `radius` meets moving from `origin`.
    virtual RaycastHit2D circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance = kInfinity,
                                    LayerMask mask = kDefaultRaycastLayers) = 0;
    // A collider containing the point / overlapping the circle / the box (size before
    // rotation, `angle` in degrees), or nullptr; which one when several do is unspecified.
    virtual Collider2D* overlapPoint(glm::vec2 point, LayerMask mask = kDefaultRaycastLayers) = 0;
    virtual Collider2D* overlapCircle(glm::vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers) = 0;
    virtual Collider2D* overlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                   LayerMask mask = kDefaultRaycastLayers) = 0;
    // All of them, each once, into `results` (cleared first); returns the count.
    virtual std::size_t overlapCircleAll(glm::vec2 center, float radius, LayerMask mask,
                                         std::vector<Collider2D*>& results) = 0;
    virtual std::size_t overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask,
                                      std::vector<Collider2D*>& results) = 0;
    std::vector<Collider2D*> overlapCircleAll(glm::vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers) {
        std::vector<Collider2D*> found;
        overlapCircleAll(center, radius, mask, found);
        return found;
    }
    std::vector<Collider2D*> overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                           LayerMask mask = kDefaultRaycastLayers) {
        std::vector<Collider2D*> found;
        overlapBoxAll(center, size, angle, mask, found);
        return found;
    }

    // A count that changes whenever a query on the layers of `mask` could answer otherwise
    // than before: a collider on one of them came, went, moved or changed shape, or a query
    // setting changed. While it stays the same a caller may keep what a query told it
    // (a fish that found no rock near it need not look again until it has swum away).
    virtual std::uint64_t queryChanges(LayerMask mask) = 0;

protected:
    friend class Rigidbody2D;
    friend class Collider2D;

    // What a body reports of its motion.
    struct Motion {
        glm::vec2 position{0.0f};
        float rotation = 0.0f;  // degrees
        glm::vec2 velocity{0.0f};
        float angularVelocity = 0.0f;  // degrees per second
    };
    enum class MotionPart { Position, Rotation, Velocity, AngularVelocity };

    // The components' way in. Each is called on the main thread, outside any step.
    virtual void addBody(Rigidbody2D& body) = 0;
    virtual void removeBody(Rigidbody2D& body) = 0;
    virtual void bodySettingsChanged(Rigidbody2D& body) = 0;  // type, gravity, rotation lock, mass, drag...
    virtual Motion motion(const Rigidbody2D& body) = 0;
    virtual void setMotion(Rigidbody2D& body, MotionPart part, const Motion& value) = 0;
    virtual void addForce(Rigidbody2D& body, glm::vec2 force, ForceMode2D mode) = 0;
    virtual void addCollider(Collider2D& collider) = 0;
    // Delivers the leaves the collider's trigger pairs are owed when `deliverLeaves`.
    virtual void removeCollider(Collider2D& collider, bool deliverLeaves) = 0;
    virtual void colliderChanged(Collider2D& collider) = 0;  // shape, offset, trigger flag or friction
    virtual Bounds2D bounds(const Collider2D& collider) = 0;
    virtual glm::vec2 closestPoint(const Collider2D& collider, glm::vec2 point) = 0;
    virtual bool colliderContains(const Collider2D& collider, glm::vec2 point) = 0;
    virtual Rigidbody2D* attachedRigidbody(const Collider2D& collider) = 0;

    // The backend's slot for a component, UINT32_MAX while it is out of the world.
    static std::uint32_t& slotOf(Rigidbody2D& body) { return body.slot_; }
    static std::uint32_t slotOf(const Rigidbody2D& body) { return body.slot_; }
    static std::uint32_t& slotOf(Collider2D& collider) { return collider.slot_; }
    static std::uint32_t slotOf(const Collider2D& collider) { return collider.slot_; }
    // Takes a component out of this system without a call back (the system is going).
    static void forget(Rigidbody2D& body) {
        body.physics_ = nullptr;
        body.slot_ = UINT32_MAX;
    }
    static void forget(Collider2D& collider) {
        collider.physics_ = nullptr;
        collider.slot_ = UINT32_MAX;
    }
    // The velocities a body keeps while it is out of the world.
    static glm::vec2& storedVelocity(Rigidbody2D& body) { return body.velocity_; }
    static float& storedAngularVelocity(Rigidbody2D& body) { return body.angularVelocity_; }

    LayerNames layers_;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
    std::uint64_t settingChanges_ = 0;  // part of every queryChanges
};

}  // namespace fg
