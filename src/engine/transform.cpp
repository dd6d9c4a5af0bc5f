/*
 * Converts between a transform's stored local position, rotation and scale and their world-space
 * values, and edits the parent and child links. World values are worked out on each call through
 * the parent_ links, so a change to a parent shows in its descendants at once. World setters
 * convert into the parent's frame and store the local result. The order in children_ is the
 * sibling order, which also decides which child find meets first.
 */
#include "platform/game_object.h"
#include "platform/portable_math.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

const std::string& Transform::name() const { return owner_->name(); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint with the outermost step first: the parents, then translation, rotation and
// scale. With position 2, scale 2 and no rotation, world x 6 gives (6 - 2) / 2 = 2. An axis scaled
// to zero has no inverse and gives 0 rather than infinity.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const glm::vec3& p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(const glm::quat& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

// Multiplies scales per axis and ignores rotation, so under a rotated parent with uneven scale it
// only approximates what transformPoint does.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

WorldPose Transform::worldPose() const {
    constexpr int kDeepest = 16;
    const Transform* chain[kDeepest];  // this transform, its parent, ... up to the root
    int depth = 0;
    const Transform* t = this;
    for (; t && depth < kDeepest; t = t->parent_) chain[depth++] = t;
    if (t) return {position(), rotation(), lossyScale()};  // deeper than any scene we make
    // The same operations in the same order as the one-at-a-time versions, so the same bits.
    glm::vec3 position = localPosition_;
    for (int i = 1; i < depth; ++i)
        position = chain[i]->localPosition_ + chain[i]->localRotation_ * (chain[i]->localScale_ * position);
    glm::quat rotation = chain[depth - 1]->localRotation_;
    glm::vec3 scale = chain[depth - 1]->localScale_;
    // Rotation and scale run from the root down, while position ran from this transform up: that
    // is how the recursive versions nest, and float products depend on their grouping.
    for (int i = depth - 2; i >= 0; --i) {
        rotation = rotation * chain[i]->localRotation_;
        scale = scale * chain[i]->localScale_;
    }
    return {position, rotation, scale};
}

// Measures where the rotated x axis points in the xy plane; a negative angle is wrapped, so -90
// becomes 270.
float Transform::eulerZ() const {
    const glm::vec3 r = rotation() * glm::vec3(1, 0, 0);
    float degrees = glm::degrees(fg::portable::atan2(r.y, r.x));
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

void Transform::setEulerZ(float degrees) { setRotation(portable::rotationZ(glm::radians(degrees))); }

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // A transform cannot move under itself or its own descendant; such a call is ignored.
    if (parent && (parent == this || parent->isChildOf(*this))) return;
    // Read before parent_ changes, because these values are computed through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A parent axis scaled to zero cannot be divided out, so the world scale is stored as it
        // is. Otherwise world scale 6 under a parent scale of 2 stores 3.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the removal, so the index counts the other siblings: with four children, index
    // 9 becomes 3, the end of the list.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Follows one direct child per segment and takes the first with that name. It does not go back: if
// the first "a" has no "b", "a/b" gives nullptr even when a later "a" has one.
Transform* Transform::find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current) {
        const std::size_t slash = path.find('/', start);
        const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const Transform* c : current->children_)
            if (c->name() == segment) { next = c; break; }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// Starts at the parent, so a transform is not a child of itself; setParent tests that case
// separately.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace fg
