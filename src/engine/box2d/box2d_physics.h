#pragma once
// The 2-D physics system on Box2D 2.4.
//
// Each Rigidbody2D owns one b2Body. Colliders become fixtures on the body of their
// nearest Rigidbody2D (self or a parent), or on a static body of their own; a trigger
// circle without a body shares a disabled "shelf" body with others (see Shelf). Fixtures
// carry their Collider2D in their user data. Trigger overlaps are found by this layer
// itself after each step (Box2D makes no contacts between kinematic and static
// bodies, which the trigger rules need), so Box2D contacts only serve collisions.
// Queries and the trigger search walk trees of their own, one per layer
// (layer_trees.h), which also hold the triggers Box2D is spared (see makeFixtures).
#include "engine/box2d/trigger_pairs.h"
#include "platform/physics.h"

#include <box2d/b2_collision.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

class b2Body;
class b2CircleShape;
struct b2Vec2;
class b2Fixture;
class b2World;

namespace fg {

class LayerTrees;

class Box2DPhysics final : public Physics2D {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // An infinite cast is cut at this length (metres): far beyond any level, near
    // enough for float fractions to stay exact to a millimetre.
    static constexpr float kLongestCast = 10000.0f;

    explicit Box2DPhysics(World& world);
    ~Box2DPhysics() override;

    glm::vec2 gravity() const override;
    void setGravity(glm::vec2 metresPerSecondSquared) override;
    void syncTransforms() override;

    // The defaults repeat Physics2D's, for callers holding this class.
    RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                         LayerMask mask = kDefaultRaycastLayers) override;
    std::size_t raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& results) override;
    RaycastHit2D circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance = kInfinity,
                            LayerMask mask = kDefaultRaycastLayers) override;
    Collider2D* overlapPoint(glm::vec2 point, LayerMask mask = kDefaultRaycastLayers) override;
    Collider2D* overlapCircle(glm::vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers) override;
    Collider2D* overlapBox(glm::vec2 center, glm::vec2 size, float angle,
                           LayerMask mask = kDefaultRaycastLayers) override;
    std::size_t overlapCircleAll(glm::vec2 center, float radius, LayerMask mask,
                                 std::vector<Collider2D*>& results) override;
    std::size_t overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask,
                              std::vector<Collider2D*>& results) override;
    using Physics2D::overlapBoxAll;
    using Physics2D::overlapCircleAll;

    std::uint64_t queryChanges(LayerMask mask) override;

    // Push moved transforms, step, write poses back, then deliver trigger notifications.
    void physicsStep(float dt) override;
    // Files the object's colliders under its new layer.
    void objectLayerChanged(GameObject& object) override;

    // For tests and benchmarks.
    b2World& box2dWorld() { return *world_; }
    std::size_t triggerPairCount() const { return pairs_.size(); }

protected:
    void addBody(Rigidbody2D& body) override;
    void removeBody(Rigidbody2D& body) override;
    void bodySettingsChanged(Rigidbody2D& body) override;
    Motion motion(const Rigidbody2D& body) override;
    void setMotion(Rigidbody2D& body, MotionPart part, const Motion& value) override;
    void addForce(Rigidbody2D& body, glm::vec2 force, ForceMode2D mode) override;
    void addCollider(Collider2D& collider) override;
    void removeCollider(Collider2D& collider, bool deliverLeaves) override;
    void colliderChanged(Collider2D& collider) override;
    Bounds2D bounds(const Collider2D& collider) override;
    glm::vec2 closestPoint(const Collider2D& collider, glm::vec2 point) override;
    bool colliderContains(const Collider2D& collider, glm::vec2 point) override;
    Rigidbody2D* attachedRigidbody(const Collider2D& collider) override;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // A transform's world pose as last handed to or taken from its body.
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // angleOf(rotation), kept so an object that only moves spares the arc tangent.
        float angle = 0.0f;
        bool angleKnown = false;
    };
    // Maps a collider's outline space into its body's space: p -> origin + x p.x + y p.y.
    struct Affine {
        glm::vec2 origin{0.0f};
        glm::vec2 x{1.0f, 0.0f};
        glm::vec2 y{0.0f, 1.0f};
        bool operator==(const Affine&) const = default;
        glm::vec2 operator()(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
    };
    // A body's pose as b2Transform keeps it: position, cosine and sine of the angle.
    struct Placement {
        glm::vec2 position{0.0f};
        glm::vec2 turn{1.0f, 0.0f};
    };
    struct BodyRecord {
        Rigidbody2D* rb = nullptr;  // null: a free slot
        b2Body* body = nullptr;
        Pose synced;
        float syncedAngle = 0.0f;  // radians
        bool massDirty = true;
        bool pushed = false;  // moved to its transform by the last pushTransforms()
    };
    struct ColliderRecord {
        Collider2D* collider = nullptr;  // null: a free slot
        Transform* transform = nullptr;  // the collider's, kept here for the per-step sync
        std::uint32_t serial = 0;        // registration order, for a fixed event order
        std::uint32_t bodySlot = kNone;  // the Rigidbody2D carrying the fixtures
        b2Body* body = nullptr;          // where the fixtures are; its own static body when bodySlot is kNone
        std::vector<b2Fixture*> fixtures;
        Affine shape;                    // what the fixtures were made with
        const Transform* parent = nullptr;  // the object's parent then
        Pose synced;                     // its own static body's pose
        bool pending = true;             // needs a body and fixtures
        // The fixtures' proxies in the layer tree of `filedLayer` (one per fixture, or
        // none while the body is not simulated), placed for the body pose `placedAt`.
        std::vector<std::int32_t> proxies;
        int filedLayer = 0;
        Placement placedAt;
        // Its own body's fixtures look the same at any angle (one circle on the body's
        // origin, as a fish's): a turn of the transform alone is not handed to the body,
        // which spares the arc tangent and the query-tree move of an object that only sways.
        bool turnFree = false;
        bool turnBehind = false;  // the body's angle is not the transform's (turnFree spared it)
        // A turnFree collider filed as its one circle (a fish) is placed from here alone:
        // its proxy, radius and the proxy's fat box, so most steps read neither its
        // fixture nor a tree node.
        // A trigger circle without a body lies on a shared shelf body (its circle placed
        // in world space on the shelf at the origin) instead of a body of its own: Box2D
        // walks every body several times a step, and a sea has thousands of fish.
        std::uint32_t shelf = kNone;
        b2CircleShape* shelfCircle = nullptr;
        bool soleCircle = false;
        std::int32_t soleProxy = -1;
        float soleRadius = 0.0f;
        b2AABB soleFat{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
    };

    // A shared static body for trigger circles, kept disabled: out of Box2D's broad phase.
    struct Shelf {
        b2Body* body = nullptr;
        std::uint32_t used = 0;
    };
    static constexpr std::uint32_t kShelfPlaces = 32;  // few enough for Box2D's list walk on a removal

    // ---- bodies and fixtures (box2d_physics.cpp) ----
    b2Body* createBody(const Transform& t, int type, Pose& synced);
    void applySettings(BodyRecord& record);
    void applyMass(BodyRecord& record);
    void markPending(std::uint32_t colliderSlot);
    // Attaches pending colliders and applies changed masses, before a step or a query.
    void flush() {
        if (!pending_.empty() || massDirty_) flushNow();
    }
    void flushNow();
    void attach(ColliderRecord& record);
    void dropFixtures(ColliderRecord& record);
    // Whether a collider without a body goes on a shelf: a trigger circle on its origin.
    bool shelvable(const ColliderRecord& record) const;
    void takeShelfPlace(ColliderRecord& record);
    void leaveShelf(ColliderRecord& record);
    // Where the record's shapes sit: its body's pose, or a shelved circle's centre.
    Placement placementOf(const ColliderRecord& record) const;
    void makeFixtures(ColliderRecord& record);
    Rigidbody2D* nearestBody(const Collider2D& collider) const;
    bool shapeMapping(const ColliderRecord& record, Affine& out) const;
    bool pushPose(const Transform& t, b2Body& body, Pose& synced, float* syncedAngle);
    // The same for a collider's own static body, sparing the turn of a turnFree one.
    bool pushOwnPose(ColliderRecord& record);
    // A body that was spared turns takes the transform's angle before it gets fixtures
    // that the angle would show.
    void catchUpTurn(ColliderRecord& record);
    static void placeBody(b2Body& body, b2Vec2 position, float angle);
    void pushTransforms();
    void pullTransforms();
    const ColliderRecord* recordOf(const Collider2D& collider);

    // ---- the layer trees (box2d_query_proxies.cpp) ----
    void fileProxies(ColliderRecord& record);
    void unfileProxies(ColliderRecord& record);
    void placeProxies(ColliderRecord& record);
    void fileColliders(std::uint32_t bodySlot);
    void placeColliders(b2Body& body);

    // ---- triggers (box2d_triggers.cpp) ----
    void scanTriggers();
    void dispatchTriggers();
    void deliver(Collider2D& self, Collider2D& other, TriggerKind kind);
    void deliverLeaves(Collider2D& collider);

    // ---- queries (box2d_queries.cpp) ----
    bool passes(const b2Fixture& fixture) const;
    struct OverlapShape;
    // The first collider found; with `results`, every one (each once).
    Collider2D* overlapAll(const OverlapShape& shape, LayerMask mask, std::vector<Collider2D*>* results);

    World& gameWorld_;
    class CollisionFilter;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerTrees> queryTrees_;
    std::vector<BodyRecord> bodies_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<ColliderRecord> colliders_;
    std::vector<std::uint32_t> freeColliders_;
    std::vector<std::uint32_t> pending_;  // collider slots to attach before the next step or query
    std::vector<Shelf> shelves_;
    std::vector<std::uint32_t> shelvesWithRoom_;
    bool massDirty_ = false;
    std::uint32_t nextSerial_ = 1;
    TriggerPairs pairs_;
    bool dispatching_ = false;
    std::size_t dispatchIndex_ = 0;
};

// Adds the physics system to `world`, with the layer names of assets/settings/layers.json
// (a bad file is logged and the default names are used).
Box2DPhysics& addBox2DPhysics(World& world);

}  // namespace fg
