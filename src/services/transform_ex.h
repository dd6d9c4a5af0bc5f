#pragma once
// Searches over the object hierarchy that, unlike the engine's own, walk inactive
// objects too. FindEx and GetAllTransformWithInactive visit every object of the world:
// for occasional use, not every frame.
#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/world.h"

#include <initializer_list>
#include <string>
#include <vector>

class TransformEX {
public:
    TransformEX() = delete;

    // The first child of `root`, in child order, named `target`. With `penetrate` the
    // search goes depth first: each child before its own subtree, a child's whole
    // subtree before the next child.
    static fg::Transform* FindChildEx(const fg::Transform& root, const std::string& target, bool penetrate = false);

    // The transform at a "/"-separated path that starts with a root object's name
    // ("Boat/Deck/FiringPoint"); inactive objects count. A bare root name gives nullptr.
    // A missing object below the root logs the error "未发现对应Transform" and gives nullptr.
    static fg::Transform* FindEx(fg::World& world, const std::string& target);

    // Every transform of the world's live objects, active or not, in creation order.
    static std::vector<fg::Transform*> GetAllTransformWithInactive(fg::World& world);

    // `root` followed by all its descendants in depth-first pre-order.
    static std::vector<fg::Transform*> GetAllChild(fg::Transform& root);
    static std::vector<fg::Transform*> GetAllChild(const fg::Component& root);

    // Every component of `type` (or a type derived from it) on the objects of
    // GetAllChild(root), in that order; inactive objects included.
    static std::vector<fg::Component*> GetComponentsInChildrenEx(fg::Transform& root, const fg::ComponentType& type);
    template <class C>
    static std::vector<C*> GetComponentsInChildrenEx(fg::Transform& root) {
        std::vector<C*> found;
        for (fg::Transform* t : GetAllChild(root))
            for (C* c : t->gameObject().getComponents<C>()) found.push_back(c);
        return found;
    }
    template <class C>
    static std::vector<C*> GetComponentsInChildrenEx(const fg::Component& root) {
        return GetComponentsInChildrenEx<C>(root.transform());
    }

    // Every descendant of `root` (not root itself), in depth-first pre-order, whose name
    // contains at least one of `targets` (case-sensitive); each listed once.
    static std::vector<fg::Transform*> FindContain(const fg::Transform& root, const std::vector<std::string>& targets);
    static std::vector<fg::Transform*> FindContain(const fg::Transform& root, const std::string& target);
    // So that FindContain(root, {"a", "b"}) is not ambiguous.
    static std::vector<fg::Transform*> FindContain(const fg::Transform& root, std::initializer_list<std::string> targets) {
        return FindContain(root, std::vector<std::string>(targets));
    }

    // The names from the hierarchy's root down to `transform`, joined with "/".
    static std::string GetTransPath(const fg::Transform& transform);
};
