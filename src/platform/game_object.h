#pragma once
// Scene objects and their transforms.
#include "platform/component.h"
#include "platform/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace fg {

class World;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// A transform's world position, rotation and scale, worked out together.
struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

class Transform {
public:
    // Only the address is kept, so an owner still under construction can be passed, as happens
    // when the transform is its member.
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    const std::string& name() const;

    // Local values (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    // The local setters just store. With no world value cached here, nothing has to be marked
    // stale on this transform or its descendants.
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) { localRotation_ = q; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }

    // World values.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 lossyScale() const;
    // position(), rotation() and lossyScale() in one walk up the parents, the same values.
    WorldPose worldPose() const;
    // Rotation about z in degrees (0..360), for 2-D code.
    float eulerZ() const;
    void setEulerZ(float degrees);
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy. setParent keeps the world position by default.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPosition = true);
    std::size_t childCount() const { return children_.size(); }
    // An index past the end throws std::out_of_range.
    Transform* child(std::size_t index) const { return children_.at(index); }
    // The live list, not a copy: take a copy before a loop that reparents or reorders children,
    // since that can invalidate its iterators.
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    Transform& root();
    // A direct child by name, or a "/"-separated path of names below this transform.
    Transform* find(const std::string& path) const;
    bool isChildOf(const Transform& ancestor) const;

private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    // Identity; the w component comes first.
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The cast is unchecked, so the overload below must return the very component it was given.
    template <class T, class... A> T* addComponent(A&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);

    // Matches by dynamic_cast, so a base class works too: with a box collider added before a
    // circle one, asking for `Collider2D` gives the box.
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its descendants depth first; active ones unless asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, since its descendants are
        // inactive in the hierarchy as well.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // One vector is passed down the recursion, so results keep depth-first order without merging
    // lists.
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // This object, then its parents.
    template <class T> T* getComponentInParent() const {
        // Starts at this object and ignores active state, unlike the searches downwards.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

private:
    friend class World;
    friend class ObjectBuilder;

    template <class T> void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren(found, includeInactive);
    }

    World* world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    // Declared after the transform, name and tag, so those members still exist while the remaining
    // components are destroyed.
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    int scene_ = 0;  // the scene it belongs to; World::kSurvivorScene when marked to survive
    // This object's own switch; `activeInHierarchy()` is the one to ask when parents matter.
    bool active_ = true;
    bool destroyRequested_ = false;
    bool registered_ = false;  // true once it takes part in the world's lists
};

// Defined here because it needs the complete `GameObject`. `owner_` is dereferenced unchecked, so
// it must be set before the first call.
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }

}  // namespace fg
