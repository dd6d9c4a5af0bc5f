// Queries through the physics layer against the same queries on a bare Box2D world,
// over the same 1,000 static colliders (half boxes, half circles) and the same query
// list. Goal: within 1.2x of bare Box2D.
#include "engine/box2d/box2d_physics.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

// Benchmarks step through the queries with an index taken modulo kQueries, so iteration 256 asks
// query 0 again and long runs repeat the same list.
constexpr int kColliders = 1000;
constexpr int kQueries = 256;
constexpr float kArea = 200.0f;       // colliders lie in a square of this side, metres
constexpr float kRayLength = 20.0f;
constexpr float kOverlapRadius = 1.5f;

struct Placed {
    glm::vec2 position;
    float angle;       // degrees
    glm::vec2 size;    // a box; size.y == 0 marks a circle of radius size.x
};

struct Query {
    glm::vec2 origin;
    glm::vec2 direction;  // unit
};

// The fixed seed gives the same layout on each run with the same standard library. The generator
// is shared by colliders and queries, and braced initialisers are evaluated left to right, so
// adding, dropping or reordering a draw changes everything drawn after it.
struct Scene {
    std::vector<Placed> colliders;
    std::vector<Query> queries;

    Scene() {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> at(-kArea / 2, kArea / 2), extent(0.3f, 3.0f), turn(0.0f, 360.0f);
        for (int i = 0; i < kColliders; ++i) {
            const bool isBox = i % 2 == 0;
            // Even indices become boxes and odd ones circles. An extent is at least 0.3, so a zero
            // size.y can only come from the circle branch, which makes it usable as the marker.
            // For a circle the single extent is the radius, so its diameter can reach 6 m while a
            // box side stays within 3 m.
            colliders.push_back({{at(random), at(random)}, turn(random), {extent(random), isBox ? extent(random) : 0.0f}});
        }
        for (int i = 0; i < kQueries; ++i) {
            const float a = glm::radians(turn(random));
            queries.push_back({{at(random), at(random)}, {std::cos(a), std::sin(a)}});
        }
    }
};

// Built on the first call and shared from then on, so both kinds of world copy identical
// placements and answer identical queries.
const Scene& scene() {
    static const Scene s;
    return s;
}

// ---- the physics layer ----

struct LayerWorld {
    // Members initialise in declaration order: the world needs the registry, and the physics
    // reference is obtained from the world. Keep this order.
    fg::ContentRegistry registry;
    fg::World world{registry, std::filesystem::temp_directory_path()};
    fg::Box2DPhysics& physics = fg::addBox2DPhysics(world);

    LayerWorld() {
        for (const Placed& p : scene().colliders) {
            fg::GameObject* o = world.createObject("c");
            o->transform().setPosition({p.position, 0.0f});
            o->transform().setEulerZ(p.angle);
            if (p.size.y > 0) o->addComponent<fg::BoxCollider2D>()->setSize(p.size);
            else o->addComponent<fg::CircleCollider2D>()->setRadius(p.size.x);
        }
        world.runFrame(0.02);  // colliders built and settled
    }
};

// ---- bare Box2D ----

struct BareWorld {
    // Gravity moves nothing here, because a b2BodyDef is static unless told otherwise.
    b2World world{b2Vec2(0.0f, -9.81f)};

    BareWorld() {
        for (const Placed& p : scene().colliders) {
            b2BodyDef def;
            def.position.Set(p.position.x, p.position.y);
            // Box2D takes radians, while setEulerZ in the layer's world is given the same angle in
            // degrees.
            def.angle = glm::radians(p.angle);
            b2Body* body = world.CreateBody(&def);
            // Both shapes are declared outside the branches because the fixture definition only
            // points at one of them; it must live until CreateFixture, which clones it.
            b2FixtureDef fixture;
            b2PolygonShape box;
            b2CircleShape circle;
            if (p.size.y > 0) {
                // SetAsBox wants half extents: a 2 by 1 m box is passed as 1 and 0.5.
                box.SetAsBox(p.size.x / 2, p.size.y / 2);
                fixture.shape = &box;
            } else {
                circle.m_radius = p.size.x;
                fixture.shape = &circle;
            }
            body->CreateFixture(&fixture);
        }
        // Same 0.02 s as the frame LayerWorld runs, with 8 velocity and 3 position iterations.
        world.Step(0.02f, 8, 3);
    }
};

// Returning the hit's fraction clips the ray there, so a later report can only be nearer and the
// last one stored is the closest. On a 20 m ray, a hit at 0.5 cuts it to 10 m; a fixture at 0.7 is
// then passed over, while one at 0.25 replaces the hit. With no hit, fixture stays null and point
// and normal mean nothing.
struct ClosestRay : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        fixture = f;
        point = p;
        normal = n;
        fraction = fr;
        return fr;
    }
};

// The tree query reports fixtures by bounding box only, so each candidate gets an exact shape
// test. Returning true continues the search and false ends it, so the result is whichever
// overlapping fixture comes first, not the nearest.
struct FirstOverlap : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    b2Fixture* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return true;
        found = f;
        return false;
    }
};

// ---- benchmarks: one query per item ----

// state.range(0) == 0: rays starting inside a collider meet it (the layer's default);
// 1: they pass through it, the way bare Box2D rays do, for a like-for-like figure.
void BM_RaycastLayer(benchmark::State& state) {
    LayerWorld w;
    w.physics.setQueriesStartInColliders(state.range(0) == 0);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        const fg::RaycastHit2D hit = w.physics.raycast(q.origin, q.direction, kRayLength, fg::LayerMask::everything());
        benchmark::DoNotOptimize(hit);
        hits += hit ? 1 : 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // Share of queries that hit something; set beside the bare run's figure, it shows whether both
    // sides found about as much.
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastLayer)->Arg(0)->Arg(1);

void BM_RaycastBareBox2D(benchmark::State& state) {
    BareWorld w;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        // Made anew for each query, so a miss cannot keep the previous query's fixture.
        ClosestRay ray;
        const b2Vec2 from(q.origin.x, q.origin.y);
        // RayCast takes two end points rather than a direction and length, so fractions are
        // relative to kRayLength.
        w.world.RayCast(&ray, from, from + kRayLength * b2Vec2(q.direction.x, q.direction.y));
        benchmark::DoNotOptimize(ray.fixture);
        hits += ray.fixture ? 1 : 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBareBox2D);

void BM_OverlapCircleLayer(benchmark::State& state) {
    LayerWorld w;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        fg::Collider2D* found = w.physics.overlapCircle(q.origin, kOverlapRadius, fg::LayerMask::everything());
        benchmark::DoNotOptimize(found);
        hits += found ? 1 : 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleLayer);

void BM_OverlapCircleBareBox2D(benchmark::State& state) {
    BareWorld w;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        FirstOverlap overlap;
        overlap.circle.m_radius = kOverlapRadius;
        overlap.xf.Set({q.origin.x, q.origin.y}, 0.0f);
        // The circle's bounding square: for an origin of (10, 4) it runs from (8.5, 2.5) to (11.5,
        // 5.5). Fixtures touching only its corners are rejected by the exact test in FirstOverlap.
        b2AABB box;
        box.lowerBound.Set(q.origin.x - kOverlapRadius, q.origin.y - kOverlapRadius);
        box.upperBound.Set(q.origin.x + kOverlapRadius, q.origin.y + kOverlapRadius);
        w.world.QueryAABB(&overlap, box);
        benchmark::DoNotOptimize(overlap.found);
        hits += overlap.found ? 1 : 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleBareBox2D);

// One physics step of the layer over the same colliders with 20 kinematic trigger
// bodies crossing them: transform sync, the step, write-back and the trigger search.
class Counter : public fg::Component {
public:
    // Enter, stay and exit all add to this one count.
    int events = 0;
    void onTriggerEnter(fg::Collider2D&) override { ++events; }
    void onTriggerStay(fg::Collider2D&) override { ++events; }
    void onTriggerExit(fg::Collider2D&) override { ++events; }
};

void BM_StepWithTwentyTriggerBodies(benchmark::State& state) {
    LayerWorld w;
    Counter* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        fg::GameObject* o = w.world.createObject("mover");
        o->transform().setPosition({scene().queries[static_cast<std::size_t>(i)].origin, 0.0f});
        auto* c = o->addComponent<fg::CircleCollider2D>();
        c->setIsTrigger(true);
        auto* rb = o->addComponent<fg::Rigidbody2D>();
        rb->setBodyType(fg::RigidbodyType2D::Kinematic);
        // Query directions have unit length, so each mover travels at 3 m/s, or 0.06 m per 0.02 s
        // frame. Positions carry over from one iteration to the next.
        rb->setVelocity(3.0f * scene().queries[static_cast<std::size_t>(i)].direction);
        counter = o->addComponent<Counter>();
    }
    for (auto _ : state) w.world.runFrame(0.02);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // Total over the whole run for the twentieth mover, since the pointer is overwritten on each
    // pass of the set-up loop. It is not divided by the iterations, so it depends on how many were
    // run.
    state.counters["events_last_mover"] = counter->events;
}
BENCHMARK(BM_StepWithTwentyTriggerBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
