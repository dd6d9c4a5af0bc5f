// Creating, finding and destroying objects.
#include "engine/object_builder.h"
#include "platform/world.h"

#include <algorithm>

namespace fg {

// Builds up and tears down the object tree that objects_ owns. New objects get their parents
// first, move into objects_ and are then announced together by registerBatch. destroy merely marks
// and queues; carryOutDestructions later hands objects to destroyNow, which notifies a whole
// subtree before freeing any of it. Freed objects leave null slots in objects_ until a sweep
// removes them, so the searches here test for null.
GameObject* World::createObject(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* o = owned.get();
    // The parent comes before registration, because activity in the hierarchy and the scene stamp
    // both depend on it.
    if (parent) o->transform_.setParent(parent, false);
    objects_.push_back(std::move(owned));
    registerBatch({o}, activeSceneIndex_);
    return o;
}

GameObject* World::instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation) {
    if (!tmpl.data) return nullptr;
    std::vector<GameObject*> batch = instantiateFile(*tmpl.data, activeSceneIndex_, nullptr, &position, &rotation);
    // Returns the first root only, even if the template has several; null means there was no data
    // or no root.
    return batch.empty() ? nullptr : batch.front();
}

GameObject* World::instantiate(const Template& tmpl, Transform* parent) {
    if (!tmpl.data) return nullptr;
    std::vector<GameObject*> batch = instantiateFile(*tmpl.data, activeSceneIndex_, parent, nullptr, nullptr);
    return batch.empty() ? nullptr : batch.front();
}

std::vector<GameObject*> World::instantiateFile(const TemplateData& data, int scene, Transform* parent,
                                                const glm::vec3* position, const glm::quat* rotation) {
    ObjectBuilder builder(*this, assets_);
    BuiltObjects built = builder.build(data);  // throws ContentError, nothing registered yet
    std::vector<GameObject*> batch;
    // Raw pointers are collected before the owners move into objects_. The objects keep their
    // addresses, so the batch stays valid.
    for (auto& owned : built.objects) batch.push_back(owned.get());
    // Placement is finished before registration, so onCreate already sees the final parent,
    // position and rotation.
    for (GameObject* root : built.roots) {
        if (parent) root->transform_.setParent(parent, false);
        if (position) root->transform_.setPosition(*position);
        if (rotation) root->transform_.setRotation(*rotation);
    }
    for (auto& owned : built.objects) objects_.push_back(std::move(owned));
    registerBatch(batch, scene);
    return built.roots;
}

void World::destroy(GameObject* object, float delay) {
    // The mark makes repeated requests harmless: the second one ends here.
    if (!object || object->destroyRequested_) return;
    // A delayed request does not set the mark, so the object lives on normally and may still be
    // destroyed earlier.
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), true, gameTime_ + delay});
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void World::destroy(Component* component, float delay) {
    if (!component || component->destroyRequested_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(component), false, gameTime_ + delay});
        return;
    }
    component->destroyRequested_ = true;
    // The component stays in its owner's list until carryOutDestructions, so hooks running now can
    // still use it.
    destroyQueue_.emplace_back(component);
}

void World::markToSurvive(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, as a scene change decides by roots; the whole tree around the
    // object survives with it.
    object->transform_.root().gameObject().scene_ = kSurvivorScene;
}

namespace {
// Parents come before their children in the result, which destroyNow relies on when it frees in
// reverse.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

// Works in passes over the subtree: all deactivations, then all onDestroy calls, then systems and
// hook lists, then the memory. Every object of the subtree therefore still exists while any of
// them is being notified. Callers sweep the null slots afterwards.
void World::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            routines_.stopAllOf(c);
            if (c.activeAndEnabled_) {
                // Cleared before the call, so the component already counts as inactive within
                // onDeactivate.
                c.activeAndEnabled_ = false;
                notify(c, "onDeactivate", [&] { c.onDeactivate(); });
            }
        }
    }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Components whose object was never active had no onCreate, so they get no onDestroy
            // either.
            if (c.created_) notify(c, "onDestroy", [&] { c.onDestroy(); });
            routines_.stopAllOf(c);  // in case onDestroy started one
        }
    for (GameObject* o : subtree) {
        for (EngineSystem* s : systems_) s->objectDestroyed(*o);
        for (auto& c : o->components_) removeFromHookLists(*c);
    }
    // Takes the subtree off a parent that may live on, which would otherwise keep a pointer to a
    // freed child.
    object.transform_.setParent(nullptr, true);
    // Children first so no transform outlives its parent's list entry.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto owned = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        // Resets the slot and does not erase it, so positions in objects_ stay put until the
        // caller's sweep.
        if (owned != objects_.end()) owned->reset();
    }
}

void World::carryOutDestructions() {
    // Stays false if all queued targets were already gone, which saves the sweep below.
    bool removed = false;
    // Destructions may ask for more destructions; keep going until none are left.
    for (int guard = 0; !destroyQueue_.empty() && guard < 64; ++guard) {
        // The queue is taken out first, since onDestroy may add requests; those form the next
        // round. After 64 rounds the rest waits for the next call.
        std::vector<Ref<Object>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Ref<Object>& ref : queue) {
            Object* target = ref.get();
            // A child queued along with its parent can already be gone when its turn comes.
            if (!target) continue;
            if (auto* o = dynamic_cast<GameObject*>(target)) {
                destroyNow(*o);
                removed = true;
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                GameObject& owner = *c->owner_;
                routines_.stopAllOf(*c);
                if (c->activeAndEnabled_) {
                    c->activeAndEnabled_ = false;
                    notify(*c, "onDeactivate", [&] { c->onDeactivate(); });
                }
                if (c->created_) notify(*c, "onDestroy", [&] { c->onDestroy(); });
                removeFromHookLists(*c);
                // Erasing from the owner's list frees the component, so this follows the last use
                // of c.
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
                removed = true;
            }
        }
    }
    if (!removed) return;
    std::erase_if(objects_, [](const auto& p) { return p == nullptr; });
    compactHookLists();
}

// A snapshot in creation order, inactive objects included, which the caller can walk while objects
// are added.
std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && o->registered_) all.push_back(o.get());
    return all;
}

std::vector<Transform*> World::rootTransforms() const {
    std::vector<Transform*> roots;
    for (const auto& o : objects_)
        if (o && o->registered_ && !o->transform_.parent()) roots.push_back(&o->transform_);
    return roots;
}

// Sees active objects only. "A/B/C" is split at the first slash: "A" must be a root, and "B/C" is
// looked up below it.
GameObject* World::find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string rootName = nameOrPath.substr(0, slash);
        for (Transform* root : rootTransforms()) {
            // Several roots may share the name; if the rest of the path fails under one, the next
            // is tried.
            if (root->name() != rootName) continue;
            Transform* t = root->find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o && o->registered_ && o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// With several matches the earliest created active object is returned.
GameObject* World::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o && o->registered_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (o && o->registered_ && o->tag() == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

}  // namespace fg
