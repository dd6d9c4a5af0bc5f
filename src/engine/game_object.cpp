#include "platform/game_object.h"

#include "platform/world.h"

namespace fg {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

// The world detaches an object from its hierarchy before deleting it.
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setActive(bool active) { world_->setObjectActive(*this, active); }

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    world_->objectLayerChanged(*this);  // physics files the object's colliders anew
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    return world_->addComponent(*this, std::move(component));
}

}  // namespace fg
