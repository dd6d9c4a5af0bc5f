/*
 * Searches the transform hierarchy by name, path, name fragment or component type. collectSubtree
 * supplies the depth-first order that GetAllChild, GetComponentsInChildrenEx and FindContain
 * return their results in. FindEx walks a slash-separated path down from a root object, and
 * GetTransPath builds such a path going up. The returned pointers are non-owning.
 */
#include "services/transform_ex.h"

namespace {

// Adds each child before its own descendants and leaves out `t` itself; GetAllChild puts the root
// in front on its own.
void collectSubtree(const fg::Transform& t, std::vector<fg::Transform*>& out) {
    for (fg::Transform* child : t.children()) {
        out.push_back(child);
        collectSubtree(*child, out);
    }
}

// The match is case-sensitive and may sit anywhere in the name. An empty target matches every
// name, while an empty list matches none.
bool containsAny(const std::string& name, const std::vector<std::string>& targets) {
    for (const std::string& target : targets)
        if (name.find(target) != std::string::npos) return true;
    return false;
}

}  // namespace

// With `penetrate`, a child's whole subtree is searched before its next sibling. If the children
// are A and B and A has a child B, the B under A is found first.
fg::Transform* TransformEX::FindChildEx(const fg::Transform& root, const std::string& target, bool penetrate) {
    for (fg::Transform* child : root.children()) {
        if (child->name() == target) return child;
        if (penetrate)
            if (fg::Transform* found = FindChildEx(*child, target, true)) return found;
    }
    return nullptr;
}

fg::Transform* TransformEX::FindEx(fg::World& world, const std::string& target) {
    // Empty segments stay: "A//B" looks for a child with an empty name.
    std::vector<std::string> segments;
    std::size_t start = 0;
    // For "A/B/C" the slashes at 1 and 3 give "A" and "B", and the rest from 4 gives "C" after the
    // loop. There is thus at least one segment, which segments.front() relies on.
    for (std::size_t slash; (slash = target.find('/', start)) != std::string::npos; start = slash + 1)
        segments.push_back(target.substr(start, slash - start));
    segments.push_back(target.substr(start));

    fg::Transform* current = nullptr;
    for (fg::Transform* t : GetAllTransformWithInactive(world)) {
        // Only the first parentless object with this name is followed; another root of the same
        // name is not tried if the path breaks off later.
        if (t->parent() == nullptr && t->gameObject().name() == segments.front()) {
            current = t;
            break;
        }
    }
    // A missing root returns quietly, unlike a missing later segment, which is logged. A path
    // without a slash also gives nullptr.
    if (current == nullptr || segments.size() < 2) return nullptr;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        current = FindChildEx(*current, segments[i]);
        if (current == nullptr) {
            world.log().error("未发现对应Transform");
            return nullptr;
        }
    }
    return current;
}

std::vector<fg::Transform*> TransformEX::GetAllTransformWithInactive(fg::World& world) {
    std::vector<fg::Transform*> all;
    for (fg::GameObject* o : world.objects()) all.push_back(&o->transform());
    return all;
}

std::vector<fg::Transform*> TransformEX::GetAllChild(fg::Transform& root) {
    std::vector<fg::Transform*> all{&root};
    collectSubtree(root, all);
    return all;
}

std::vector<fg::Transform*> TransformEX::GetAllChild(const fg::Component& root) { return GetAllChild(root.transform()); }

std::vector<fg::Component*> TransformEX::GetComponentsInChildrenEx(fg::Transform& root, const fg::ComponentType& type) {
    std::vector<fg::Component*> found;
    if (type.selfOfComponent == nullptr) return found;  // a record type has no components
    // GetAllChild includes the root, so the root's own components are found too, ahead of those of
    // its descendants.
    for (fg::Transform* t : GetAllChild(root))
        for (const auto& c : t->gameObject().components())
            if (type.selfOfComponent(c.get()) != nullptr) found.push_back(c.get());
    return found;
}

std::vector<fg::Transform*> TransformEX::FindContain(const fg::Transform& root, const std::vector<std::string>& targets) {
    std::vector<fg::Transform*> descendants;
    collectSubtree(root, descendants);
    // Filtering after the full walk means a match is kept even below a parent whose name does not
    // match.
    std::erase_if(descendants, [&](fg::Transform* t) { return !containsAny(t->name(), targets); });
    return descendants;
}

std::vector<fg::Transform*> TransformEX::FindContain(const fg::Transform& root, const std::string& target) {
    return FindContain(root, std::vector<std::string>{target});
}

std::string TransformEX::GetTransPath(const fg::Transform& transform) {
    std::string path = transform.name();
    // Each ancestor goes in front: C under B under A grows from "C" to "B/C" to "A/B/C", with no
    // leading slash.
    for (const fg::Transform* t = transform.parent(); t != nullptr; t = t->parent()) path = t->name() + "/" + path;
    return path;
}
