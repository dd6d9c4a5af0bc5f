// Bodies, fixtures and the transform sync of the Box2D physics system.
#include "engine/box2d/box2d_physics.h"
#include "platform/portable_math.h"

#include "engine/box2d/convex_pieces.h"
#include "engine/box2d/layer_trees.h"
#include "engine/box2d/shape_geometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

float angleOf(const glm::quat& q) {
    const glm::vec3 r = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return fg::portable::atan2(r.y, r.x);
}

void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    if (p) __builtin_prefetch(p);
#endif
}

// Box2D stops the program on a body placed at a position or angle that is not a number.
bool finitePose(glm::vec3 position, float angle) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle);
}

b2BodyType box2dType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

template <class Record>
std::uint32_t takeSlot(std::vector<Record>& records, std::vector<std::uint32_t>& free) {
    if (free.empty()) {
        records.emplace_back();
        return static_cast<std::uint32_t>(records.size() - 1);
    }
    const std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

}  // namespace

// Triggers never collide, and their overlaps are found without Box2D contacts, so
// Box2D need not track contacts for them at all.
class Box2DPhysics::CollisionFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

Box2DPhysics::Box2DPhysics(World& world)
    : gameWorld_(world), filter_(std::make_unique<CollisionFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), queryTrees_(std::make_unique<LayerTrees>()) {
    world_->SetContactFilter(filter_.get());
}

Box2DPhysics::~Box2DPhysics() {
    // Components still in the world must not call back into a system that is gone.
    for (BodyRecord& r : bodies_)
        if (r.rb) forget(*r.rb);
    for (ColliderRecord& r : colliders_)
        if (r.collider) forget(*r.collider);
}

glm::vec2 Box2DPhysics::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Box2DPhysics::setGravity(glm::vec2 g) { world_->SetGravity({g.x, g.y}); }

// ---- bodies --------------------------------------------------------------------------

b2Body* Box2DPhysics::createBody(const Transform& t, int type, Pose& synced) {
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    synced = {t.position(), t.rotation()};
    const float angle = angleOf(synced.rotation);
    if (finitePose(synced.position, angle)) {
        def.position.Set(synced.position.x, synced.position.y);
        def.angle = angle;
    } else {
        gameWorld_.log().error("'" + t.gameObject().name() +
                               "' stands at a position or angle that is not a finite number: its body starts at the "
                               "origin and follows the object once it is placed somewhere finite");
    }
    return world_->CreateBody(&def);
}

void Box2DPhysics::applySettings(BodyRecord& r) {
    const Rigidbody2D& rb = *r.rb;
    b2Body& body = *r.body;
    body.SetType(box2dType(rb.bodyType()));
    body.SetGravityScale(rb.gravityScale());
    body.SetFixedRotation(rb.freezeRotation());
    body.SetLinearDamping(rb.drag());
    body.SetAngularDamping(rb.angularDrag());
    if (body.IsEnabled() != rb.simulated()) {
        body.SetEnabled(rb.simulated());
        fileColliders(slotOf(rb));
    }
    // A sleeping body would not notice new gravity or a new type until something hit it.
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    r.massDirty = true;
    massDirty_ = true;
}

void Box2DPhysics::applyMass(BodyRecord& r) {
    r.massDirty = false;
    b2Body& body = *r.body;
    if (body.GetType() != b2_dynamicBody) return;
    // The colliders give the centre and the spread of the mass (at density 1); the
    // body's own mass setting gives the total.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float mass = r.rb->mass();
    if (data.mass > 0.0f) {
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass;
    body.SetMassData(&data);
}

void Box2DPhysics::addBody(Rigidbody2D& rb) {
    if (slotOf(rb) != kNone) return;
    const std::uint32_t slot = takeSlot(bodies_, freeBodies_);
    BodyRecord& r = bodies_[slot];
    r = BodyRecord{};
    r.rb = &rb;
    r.body = createBody(rb.transform(), box2dType(rb.bodyType()), r.synced);
    r.syncedAngle = r.body->GetAngle();
    slotOf(rb) = slot;
    applySettings(r);
    const glm::vec2 v = storedVelocity(rb);
    r.body->SetLinearVelocity({v.x, v.y});
    r.body->SetAngularVelocity(glm::radians(storedAngularVelocity(rb)));
    // The colliders of its object and below move onto it.
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const Collider2D* c = colliders_[i].collider;
        if (c && (&c->transform() == &rb.transform() || c->transform().isChildOf(rb.transform()))) markPending(i);
    }
}

void Box2DPhysics::removeBody(Rigidbody2D& rb) {
    const std::uint32_t slot = slotOf(rb);
    if (slot == kNone) return;
    BodyRecord& r = bodies_[slot];
    const b2Vec2 v = r.body->GetLinearVelocity();
    storedVelocity(rb) = {v.x, v.y};
    storedAngularVelocity(rb) = glm::degrees(r.body->GetAngularVelocity());
    // Its colliders find another body (or become static) before the next step or query.
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& c = colliders_[i];
        if (!c.collider || c.bodySlot != slot) continue;
        unfileProxies(c);
        c.fixtures.clear();  // they go with the body
        c.body = nullptr;
        c.bodySlot = kNone;
        markPending(i);
    }
    world_->DestroyBody(r.body);
    r = BodyRecord{};
    freeBodies_.push_back(slot);
    slotOf(rb) = kNone;
}

void Box2DPhysics::bodySettingsChanged(Rigidbody2D& rb) {
    if (slotOf(rb) != kNone) applySettings(bodies_[slotOf(rb)]);
}

Physics2D::Motion Box2DPhysics::motion(const Rigidbody2D& rb) {
    if (slotOf(rb) == kNone) return {};
    const b2Body& body = *bodies_[slotOf(rb)].body;
    const b2Vec2 p = body.GetPosition();
    const b2Vec2 v = body.GetLinearVelocity();
    return {{p.x, p.y}, glm::degrees(body.GetAngle()), {v.x, v.y}, glm::degrees(body.GetAngularVelocity())};
}

void Box2DPhysics::setMotion(Rigidbody2D& rb, MotionPart part, const Motion& value) {
    if (slotOf(rb) == kNone) return;
    BodyRecord& r = bodies_[slotOf(rb)];
    b2Body& body = *r.body;
    Transform& t = rb.transform();
    switch (part) {
        case MotionPart::Position:
        case MotionPart::Rotation: {
            // Take any move the game made to the transform first, so it is not lost.
            pushPose(t, body, r.synced, &r.syncedAngle);
            if (part == MotionPart::Position) {
                body.SetTransform({value.position.x, value.position.y}, body.GetAngle());
                t.setPosition({value.position, t.position().z});
            } else {
                const float angle = glm::radians(value.rotation);
                body.SetTransform(body.GetPosition(), angle);
                t.setRotation(fg::portable::rotationZ(angle));
                r.syncedAngle = angle;
            }
            if (body.GetType() != b2_staticBody) body.SetAwake(true);
            r.synced = {t.position(), t.rotation()};
            placeColliders(body);
            break;
        }
        case MotionPart::Velocity: body.SetLinearVelocity({value.velocity.x, value.velocity.y}); break;
        case MotionPart::AngularVelocity: body.SetAngularVelocity(glm::radians(value.angularVelocity)); break;
    }
}

void Box2DPhysics::addForce(Rigidbody2D& rb, glm::vec2 force, ForceMode2D mode) {
    if (slotOf(rb) == kNone) return;
    flush();  // the mass must be the body's own before an impulse meets it
    b2Body& body = *bodies_[slotOf(rb)].body;
    if (body.GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) body.ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else body.ApplyForceToCenter({force.x, force.y}, true);
}

// ---- colliders -----------------------------------------------------------------------

void Box2DPhysics::markPending(std::uint32_t slot) {
    ColliderRecord& r = colliders_[slot];
    if (r.pending) return;
    r.pending = true;
    pending_.push_back(slot);
}

void Box2DPhysics::addCollider(Collider2D& c) {
    if (slotOf(c) != kNone) return;
    const std::uint32_t slot = takeSlot(colliders_, freeColliders_);
    ColliderRecord& r = colliders_[slot];
    r = ColliderRecord{};
    r.collider = &c;
    r.transform = &c.transform();
    r.serial = nextSerial_++;
    r.pending = false;
    slotOf(c) = slot;
    // Built on first need, so a body added right after (the same object, a parent) is
    // found rather than a static body made and thrown away.
    markPending(slot);
}

void Box2DPhysics::colliderChanged(Collider2D& c) {
    if (slotOf(c) != kNone) markPending(slotOf(c));
}

void Box2DPhysics::flushNow() {
    if (!pending_.empty()) {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            ColliderRecord& r = colliders_[pending_[i]];
            if (r.collider && r.pending) attach(r);
        }
        pending_.clear();
    }
    if (massDirty_) {
        massDirty_ = false;
        for (BodyRecord& b : bodies_)
            if (b.rb && b.massDirty) applyMass(b);
    }
}

Rigidbody2D* Box2DPhysics::nearestBody(const Collider2D& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && slotOf(*rb) != kNone) return rb;
    return nullptr;
}

void Box2DPhysics::attach(ColliderRecord& r) {
    r.pending = false;
    Rigidbody2D* rb = nearestBody(*r.collider);
    const std::uint32_t slot = rb ? slotOf(*rb) : kNone;
    if (r.body) dropFixtures(r);
    const bool ownBody = r.body && r.bodySlot == kNone && r.shelf == kNone;
    if (r.shelf != kNone) leaveShelf(r);
    else if (!ownBody) r.body = nullptr;  // a Rigidbody2D's body, not this collider's to move
    r.bodySlot = slot;
    r.parent = r.collider->transform().parent();
    shapeMapping(r, r.shape);
    const bool shelve = slot == kNone && shelvable(r);
    if (ownBody && (slot != kNone || shelve)) {
        world_->DestroyBody(r.body);  // its own static body
        r.body = nullptr;
    }
    if (slot != kNone) r.body = bodies_[slot].body;
    else if (shelve) takeShelfPlace(r);
    else if (!r.body) r.body = createBody(r.collider->transform(), b2_staticBody, r.synced);
    else pushOwnPose(r);
    makeFixtures(r);
}

void Box2DPhysics::dropFixtures(ColliderRecord& r) {
    unfileProxies(r);
    for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
    r.fixtures.clear();
    r.shelfCircle = nullptr;
    if (r.bodySlot != kNone) {
        bodies_[r.bodySlot].massDirty = true;
        massDirty_ = true;
    }
}

bool Box2DPhysics::shelvable(const ColliderRecord& r) const {
    if (!r.collider->isTrigger()) return false;
    const ColliderOutline outline = r.collider->outline();
    return outline.isCircle && r.shape(outline.center) == glm::vec2(0.0f);
}

void Box2DPhysics::takeShelfPlace(ColliderRecord& r) {
    if (shelvesWithRoom_.empty()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.enabled = false;
        shelvesWithRoom_.push_back(static_cast<std::uint32_t>(shelves_.size()));
        shelves_.push_back({world_->CreateBody(&def), 0});
    }
    r.shelf = shelvesWithRoom_.back();
    Shelf& shelf = shelves_[r.shelf];
    if (++shelf.used == kShelfPlaces) shelvesWithRoom_.pop_back();
    r.body = shelf.body;
    const Transform& t = r.collider->transform();
    r.synced = {t.position(), t.rotation()};
    if (!finitePose(r.synced.position, 0.0f)) {
        gameWorld_.log().error("'" + t.gameObject().name() +
                               "' stands at a position that is not a finite number: its collider starts at the "
                               "origin and follows the object once it is placed somewhere finite");
        r.synced.position = glm::vec3(0.0f);
    }
}

void Box2DPhysics::leaveShelf(ColliderRecord& r) {
    Shelf& shelf = shelves_[r.shelf];
    if (shelf.used-- == kShelfPlaces) shelvesWithRoom_.push_back(r.shelf);
    r.shelf = kNone;
    r.body = nullptr;
}

void Box2DPhysics::makeFixtures(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    const ColliderOutline outline = c.outline();
    // Triggers make no Box2D contacts, and a trigger without a body never moves in a
    // step, so Box2D has no use for its static body: kept disabled, out of Box2D's broad
    // phase, it costs nothing there however often the game moves it (a trigger circle, a
    // fish, lies on a shelf, which is disabled from the start). Queries and the trigger
    // search find it in the layer trees.
    if (r.bodySlot == kNone && r.shelf == kNone) r.body->SetEnabled(!c.isTrigger());
    // What the new fixtures look like may depend on the angle the body was spared.
    r.turnFree = r.bodySlot == kNone && outline.isCircle && r.shape(outline.center) == glm::vec2(0.0f);
    if (!r.turnFree) catchUpTurn(r);
    b2FixtureDef def;
    def.isSensor = c.isTrigger();
    def.density = 1.0f;
    def.friction = std::max(0.0f, c.friction());  // content may say anything
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto refuse = [&](const char* why) {
        gameWorld_.log().warning(c.typeName() + " on '" + c.gameObject().name() + "': " + why +
                                 "; it takes no part in physics until its shape changes");
    };
    if (outline.isCircle) {
        const float scale = std::max(glm::length(r.shape.x), glm::length(r.shape.y));
        b2CircleShape shape;
        // A shelved circle sits at its object's place on a shelf that stays at the origin.
        const glm::vec2 center = r.shape(outline.center) + (r.shelf != kNone ? glm::vec2(r.synced.position) : glm::vec2(0.0f));
        shape.m_p.Set(center.x, center.y);
        shape.m_radius = outline.radius * scale;
        if (!(shape.m_radius > 0.0f) || !std::isfinite(shape.m_radius)) return refuse("its radius is 0 after scaling");
        if (!std::isfinite(center.x) || !std::isfinite(center.y)) return refuse("its centre is not finite after scaling");
        def.shape = &shape;
        r.fixtures.push_back(r.body->CreateFixture(&def));
        if (r.shelf != kNone) r.shelfCircle = static_cast<b2CircleShape*>(r.fixtures.back()->GetShape());
    } else {
        std::vector<glm::vec2> points;
        points.reserve(outline.points.size());
        for (glm::vec2 p : outline.points) points.push_back(r.shape(p));
        if (!std::all_of(points.begin(), points.end(), [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }))
            return refuse("its outline is not finite after scaling");
        // Box2D merges corners closer than this and refuses what is left if degenerate.
        const auto pieces = geom::convexPieces(points, b2_maxPolygonVertices, 0.5f * b2_linearSlop);
        if (pieces.empty()) return refuse("its points do not outline an area (too few, too small, or crossing)");
        for (const auto& piece : pieces) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
            b2PolygonShape shape;
            shape.Set(v, static_cast<int32>(piece.size()));
            def.shape = &shape;
            r.fixtures.push_back(r.body->CreateFixture(&def));
        }
    }
    fileProxies(r);
    if (r.bodySlot != kNone) {
        bodies_[r.bodySlot].massDirty = true;
        massDirty_ = true;
    }
}

bool Box2DPhysics::shapeMapping(const ColliderRecord& r, Affine& out) const {
    const Transform& c = *r.transform;
    const Transform& b = r.bodySlot == kNone ? c : bodies_[r.bodySlot].rb->transform();
    const glm::vec2 s(b.lossyScale());
    if (&c == &b) {
        out = {{0.0f, 0.0f}, {s.x, 0.0f}, {0.0f, s.y}};
        return true;
    }
    if (!c.isChildOf(b)) return false;
    // The local transforms from the collider's object up to the body's object.
    auto up = [&](glm::vec3 p) {
        for (const Transform* t = &c; t != &b; t = t->parent())
            p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        return glm::vec2(p) * s;
    };
    const glm::vec2 o = up(glm::vec3(0.0f));
    out = {o, up({1.0f, 0.0f, 0.0f}) - o, up({0.0f, 1.0f, 0.0f}) - o};
    return true;
}

void Box2DPhysics::removeCollider(Collider2D& c, bool deliverLeaves) {
    const std::uint32_t slot = slotOf(c);
    if (slot == kNone) return;
    ColliderRecord& r = colliders_[slot];
    if (r.body) {
        if (r.bodySlot == kNone && r.shelf == kNone) {
            unfileProxies(r);
            world_->DestroyBody(r.body);
        } else {
            dropFixtures(r);
            if (r.shelf != kNone) leaveShelf(r);
        }
    }
    r = ColliderRecord{};
    freeColliders_.push_back(slot);
    slotOf(c) = kNone;
    // Physics forgets the collider before anyone hears of it leaving, so the leave
    // handlers see the world without it.
    std::vector<TriggerPair> owed;
    pairs_.removeCollider(&c, owed);
    if (dispatching_) {
        // This step's events still to come: a leave involving the collider goes out
        // now, while the collider is sure to exist; enters and stays are dropped.
        std::vector<TriggerEvent>& events = pairs_.events();
        for (std::size_t i = dispatchIndex_ + 1; i < events.size(); ++i) {
            TriggerEvent& e = events[i];
            if (e.a != &c && e.b != &c) continue;
            if (e.kind == TriggerKind::Exit && e.a && e.b) owed.push_back({e.key, e.a, e.b, true});
            e.a = e.b = nullptr;
        }
    }
    if (!deliverLeaves) return;
    for (const TriggerPair& p : owed) {
        deliver(*p.a, *p.b, TriggerKind::Exit);
        deliver(*p.b, *p.a, TriggerKind::Exit);
    }
}

const Box2DPhysics::ColliderRecord* Box2DPhysics::recordOf(const Collider2D& c) {
    if (slotOf(c) == kNone) return nullptr;
    flush();
    return &colliders_[slotOf(c)];
}

Bounds2D Box2DPhysics::bounds(const Collider2D& c) {
    const ColliderRecord* r = recordOf(c);
    if (!r || r->fixtures.empty()) return {glm::vec2(c.transform().position()), glm::vec2(0.0f)};
    const b2Transform& xf = r->body->GetTransform();
    b2AABB box = geom::exactBounds(*r->fixtures[0]->GetShape(), xf);
    for (std::size_t i = 1; i < r->fixtures.size(); ++i) box.Combine(geom::exactBounds(*r->fixtures[i]->GetShape(), xf));
    return Bounds2D::fromMinMax({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y});
}

glm::vec2 Box2DPhysics::closestPoint(const Collider2D& c, glm::vec2 point) {
    const ColliderRecord* r = recordOf(c);
    if (!r || r->fixtures.empty()) return point;
    const b2Transform& xf = r->body->GetTransform();
    float best = INFINITY;
    b2Vec2 nearest(point.x, point.y);
    for (const b2Fixture* f : r->fixtures) {
        b2Vec2 p;
        const float gap = geom::pointGap(*f->GetShape(), xf, {point.x, point.y}, &p);
        if (gap < best) {
            best = gap;
            nearest = p;
        }
    }
    return {nearest.x, nearest.y};
}

bool Box2DPhysics::colliderContains(const Collider2D& c, glm::vec2 point) {
    const ColliderRecord* r = recordOf(c);
    if (!r) return false;
    for (const b2Fixture* f : r->fixtures)
        if (geom::pointGap(*f->GetShape(), r->body->GetTransform(), {point.x, point.y}) <= 0.0f) return true;
    return false;
}

Rigidbody2D* Box2DPhysics::attachedRigidbody(const Collider2D& c) {
    const ColliderRecord* r = recordOf(c);
    return r && r->bodySlot != kNone ? bodies_[r->bodySlot].rb : nullptr;
}

// ---- the step ------------------------------------------------------------------------

bool Box2DPhysics::pushPose(const Transform& t, b2Body& body, Pose& synced, float* syncedAngle) {
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const bool turned = q != synced.rotation;
    if (p == synced.position && !turned) return false;
    const float angle = turned || !synced.angleKnown ? angleOf(q) : synced.angle;
    if (!finitePose(p, angle)) return false;  // the body stays where it last was
    placeBody(body, {p.x, p.y}, angle);
    synced = {p, q, angle, true};
    if (syncedAngle) *syncedAngle = angle;
    return true;
}

void Box2DPhysics::placeBody(b2Body& body, b2Vec2 position, float angle) {
    body.SetTransform(position, angle);
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
    } else {
        // Bodies asleep on a static collider that moves away must fall.
        for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
}

bool Box2DPhysics::pushOwnPose(ColliderRecord& r) {
    if (!r.turnFree) return pushPose(*r.transform, *r.body, r.synced, nullptr);
    const glm::vec3 p = r.transform->position();
    const glm::quat q = r.transform->rotation();
    if (q != r.synced.rotation) {
        r.synced.rotation = q;
        r.synced.angleKnown = false;
        r.turnBehind = true;
    }
    if (p == r.synced.position || !finitePose(p, 0.0f)) return false;
    if (r.shelfCircle) r.shelfCircle->m_p.Set(p.x, p.y);
    else if (r.shelf == kNone) placeBody(*r.body, {p.x, p.y}, r.body->GetAngle());
    r.synced.position = p;
    return true;
}

void Box2DPhysics::catchUpTurn(ColliderRecord& r) {
    if (!r.turnBehind) return;
    r.turnBehind = false;
    const float angle = angleOf(r.synced.rotation);
    if (!std::isfinite(angle)) return;
    r.body->SetTransform(r.body->GetPosition(), angle);
    r.synced.angle = angle;
    r.synced.angleKnown = true;
}

void Box2DPhysics::pushTransforms() {
    flush();
    for (BodyRecord& b : bodies_)
        if (b.rb) b.pushed = pushPose(b.rb->transform(), *b.body, b.synced, &b.syncedAngle);
    // The records lie in one array, but their transforms and bodies all over the heap:
    // asking for those a few records ahead hides most of the wait for memory in a crowd.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) {
            const ColliderRecord& next = colliders_[i + kAhead];
            prefetch(next.transform);
            if (next.transform) prefetch(reinterpret_cast<const char*>(next.transform) + 64);
            prefetch(next.shelfCircle ? static_cast<const void*>(next.shelfCircle) : next.body);
        }
        ColliderRecord& r = colliders_[i];
        if (!r.collider || !r.body) continue;
        const Transform& t = *r.transform;
        Affine shape;
        // A new parent may bring a different body; a changed scale or child offset
        // a different shape.
        if (t.parent() != r.parent || !shapeMapping(r, shape)) {
            attach(r);
            continue;
        }
        const bool moved = r.bodySlot == kNone ? pushOwnPose(r) : bodies_[r.bodySlot].pushed;
        if (!(shape == r.shape) && r.shelf != kNone) {
            attach(r);  // it may no longer belong on a shelf
            continue;
        }
        if (!(shape == r.shape)) {
            dropFixtures(r);
            r.shape = shape;
            makeFixtures(r);
        }
        if (moved) placeProxies(r);
    }
    flush();
}

void Box2DPhysics::pullTransforms() {
    for (BodyRecord& b : bodies_) {
        if (!b.rb) continue;
        b2Body& body = *b.body;
        if (body.GetType() == b2_staticBody || !body.IsEnabled() || !body.IsAwake()) continue;
        Transform& t = b.rb->transform();
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p.x != b.synced.position.x || p.y != b.synced.position.y) t.setPosition({p.x, p.y, b.synced.position.z});
        if (angle != b.syncedAngle) {
            t.setRotation(fg::portable::rotationZ(angle));
            b.syncedAngle = angle;
        }
        // What the transform reads back, so the next push sees no move of the game's.
        b.synced = {t.position(), t.rotation()};
    }
}

void Box2DPhysics::syncTransforms() { pushTransforms(); }

void Box2DPhysics::physicsStep(float dt) {
    pushTransforms();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    pullTransforms();
    // Asleep now or not, a body may have moved during the step.
    for (BodyRecord& b : bodies_)
        if (b.rb && b.body->GetType() != b2_staticBody && b.body->IsEnabled()) placeColliders(*b.body);
    scanTriggers();
    dispatchTriggers();
}

Box2DPhysics& addBox2DPhysics(World& world) {
    auto physics = std::make_unique<Box2DPhysics>(world);
    try {
        physics->layers() = LayerNames::fromAssets(world.assets());
    } catch (const ContentError& e) {
        world.log().error(std::string(e.what()) + "; the default layer names are used");
    }
    return static_cast<Box2DPhysics&>(world.addSystem(std::move(physics)));
}

}  // namespace fg
