#pragma once
// Builds unregistered objects from a file's object descriptions. Nothing reaches the
// world until the whole file has been read, so bad content leaves no half-made objects.
//
// An object description:
//   {"name": "Hook", "tag": "Hook", "layer": 3, "active": true,
//    "position": [x, y(, z)], "rotation": zDegrees | [x, y, z], "scale": s | [x, y(, z)],
//    "components": [{"type": "HookMovement", "enabled": true, "speed": 2.5, ...}],
//    "children": [ ... ]}
// A reference path names an object of the same file ("Boat/FiringPoint"); inside a
// template placed in a scene, a path the template does not hold is looked up in the
// scene that placed it.
// An object may also be an instance of a template, with overrides of the same keys and of fields:
//   {"template": "templates/fish/salmon", "name": "Salmon 1", "position": [2, -12],
//    "fields": {"FishMovement": {"speed": 1.5}}}
#include "engine/template_data.h"
#include "platform/world.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace fg {

struct BuiltObjects {
    std::vector<std::unique_ptr<GameObject>> objects;  // pre-order, every object
    std::vector<GameObject*> roots;
};

class ObjectBuilder {
public:
    ObjectBuilder(World& world, AssetStore& assets) : world_(world), assets_(assets) {}
    // Throws ContentError naming the file, the object path and the field.
    BuiltObjects build(const TemplateData& data);

private:
    struct Scope {
        LoadContext ctx;
        std::map<std::string, GameObject*> byPath;
        std::vector<GameObject*> roots;
        Scope* outer = nullptr;  // the file that placed this template, if any
        Scope(AssetStore& assets, std::string file) : ctx(assets, std::move(file)) {}
        GameObject* lookup(const std::string& path) const;
    };

    GameObject* buildObject(const Json& desc, Transform* parent, Scope& scope, const std::string& parentPath,
                            int depth);
    void applyCommon(const Json& desc, GameObject& o, LoadContext& ctx);
    void addComponents(const Json& list, GameObject& o, LoadContext& ctx);
    void applyFieldOverrides(const Json& overrides, GameObject& o, LoadContext& ctx);
    Scope& newScope(const std::string& file, Scope* outer);

    World& world_;
    AssetStore& assets_;
    std::deque<Scope> scopes_;  // stable addresses: deferred references point into them
    BuiltObjects out_;
};

}  // namespace fg
