// Editor fields of the physics components.
//
//   {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": true}
//   {"type": "BoxCollider2D", "isTrigger": true, "offset": [0, 0.5], "size": [2, 1]}
//   {"type": "CircleCollider2D", "radius": 0.25}
//   {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}
#include "platform/physics.h"

namespace fg {

// Each key is bound to the member itself, not to its setter, so the clamps in setMass, setDrag and
// setAngularDrag play no part here. The key strings are the content format: a member can be
// renamed freely, but a renamed key no longer matches existing content.
void registerPhysicsTypes(ContentRegistry& registry) {
    // bodyType: 0 dynamic, 1 kinematic, 2 static.
    registry.component<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .field("simulated", &Rigidbody2D::simulated_)
        .field("mass", &Rigidbody2D::mass_)
        .field("drag", &Rigidbody2D::drag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("velocity", &Rigidbody2D::velocity_)
        .field("angularVelocity", &Rigidbody2D::angularVelocity_);
    // The three collider chains each repeat isTrigger, offset and friction from Collider2D and
    // then add their own geometry. A new shared collider field has to be added to all three.
    registry.component<BoxCollider2D>("BoxCollider2D")
        .field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("friction", &Collider2D::friction_)
        .field("size", &BoxCollider2D::size_);
    // Only radius belongs to the circle itself.
    registry.component<CircleCollider2D>("CircleCollider2D")
        .field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("friction", &Collider2D::friction_)
        .field("radius", &CircleCollider2D::radius_);
    // points lists the corners as [x, y] pairs, three of them for the triangle in the example at
    // the top.
    registry.component<PolygonCollider2D>("PolygonCollider2D")
        .field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("friction", &Collider2D::friction_)
        .field("points", &PolygonCollider2D::points_);
}

}  // namespace fg
