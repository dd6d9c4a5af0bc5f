// Trigger overlaps: found after each step, delivered after the search is over.
#include "engine/box2d/box2d_physics.h"

#include "engine/box2d/layer_trees.h"
#include "engine/box2d/shape_geometry.h"

#include <box2d/box2d.h>

namespace fg {

namespace {

Collider2D* colliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

}  // namespace

void Box2DPhysics::scanTriggers() {
    pairs_.beginScan();
    // Every qualifying pair has a side with a Rigidbody2D; searching from those sides
    // only keeps the search to the few moving things, however many static colliders
    // a scene has. Layers do not matter here: the search walks every layer tree.
    struct Search {
        Box2DPhysics& self;
        const b2DynamicTree* tree = nullptr;
        const ColliderRecord* record = nullptr;
        const b2Fixture* fixture = nullptr;
        bool QueryCallback(int32 proxyId) {
            const b2Fixture& other = *static_cast<const b2Fixture*>(tree->GetUserData(proxyId));
            if (other.GetBody() == record->body) return true;  // parts of one body never meet
            if (!fixture->IsSensor() && !other.IsSensor()) return true;
            Collider2D* otherCollider = colliderOf(other);
            const ColliderRecord& o = self.colliders_[slotOf(*otherCollider)];
            if (o.bodySlot != kNone && o.serial < record->serial) return true;  // that side searches for it
            if (!geom::shapesTouch(*fixture->GetShape(), record->body->GetTransform(), *other.GetShape(),
                                   other.GetBody()->GetTransform()))
                return true;
            self.pairs_.found(record->serial, record->collider, o.serial, otherCollider);
            return true;
        }
    } search{*this};
    for (const ColliderRecord& r : colliders_) {
        if (!r.collider || r.bodySlot == kNone || !r.body->IsEnabled()) continue;
        search.record = &r;
        for (const b2Fixture* f : r.fixtures) {
            search.fixture = f;
            queryTrees_->forEachTree([&](const b2DynamicTree& tree) {
                search.tree = &tree;
                tree.Query(&search, f->GetAABB(0));
                return true;
            });
        }
    }
    pairs_.endScan();
}

void Box2DPhysics::dispatchTriggers() {
    std::vector<TriggerEvent>& events = pairs_.events();
    dispatching_ = true;
    for (dispatchIndex_ = 0; dispatchIndex_ < events.size(); ++dispatchIndex_) {
        // Read afresh after each delivery: a handler may take either side out.
        TriggerEvent& e = events[dispatchIndex_];
        if (!e.a || !e.b) continue;
        Collider2D& a = *e.a;
        Collider2D& b = *e.b;
        if (e.kind == TriggerKind::Enter) pairs_.markReported(e.key);
        deliver(a, b, e.kind);
        const bool bothIn = slotOf(a) != kNone && slotOf(b) != kNone;
        // A leave goes to both sides whatever happened; an enter or a stay only while
        // both are still in the world (the other side has had its leave otherwise).
        if (e.kind == TriggerKind::Exit || bothIn) deliver(b, a, e.kind);
    }
    dispatching_ = false;
    dispatchIndex_ = 0;
}

void Box2DPhysics::deliver(Collider2D& self, Collider2D& other, TriggerKind kind) {
    using Hook = void (Component::*)(Collider2D&);
    static constexpr Hook hooks[] = {&Component::onTriggerExit, &Component::onTriggerEnter, &Component::onTriggerStay};
    static constexpr const char* names[] = {"onTriggerExit", "onTriggerEnter", "onTriggerStay"};
    const Hook hook = hooks[static_cast<int>(kind)];
    const char* name = names[static_cast<int>(kind)];

    auto toObject = [&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyRequested()) return;
        // By index: a handler may add components.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            gameWorld_.notify(c, name, [&] { (c.*hook)(other); });
        }
    };
    GameObject& own = self.gameObject();
    toObject(own);
    // The body's object hears of its colliders' contacts too.
    Rigidbody2D* rb = slotOf(self) != kNone ? attachedRigidbody(self) : own.getComponentInParent<Rigidbody2D>();
    if (rb && &rb->gameObject() != &own) toObject(rb->gameObject());
}

}  // namespace fg
