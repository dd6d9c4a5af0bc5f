/*
 * Builds game objects with their transforms and components from a template's JSON. buildObject
 * recurses into nested templates and children, and at each object applies the common settings,
 * then components, then field overrides, then children. Each placed template gets its own Scope,
 * with a table of paths and a LoadContext that queues the references read on the way; build
 * resolves them only when all objects exist. The result owns the objects and goes to the caller.
 */
#include "engine/object_builder.h"
#include "platform/portable_math.h"

#include <glm/gtc/quaternion.hpp>

namespace fg {

namespace {

// Depth starts at 0 and grows by one for each child and each template step; 64 still passes and 65
// fails.
constexpr int kMaxDepth = 64;  // guards against templates that include themselves

// A new key has to be added here, in the message of checkKeys and where it is read; otherwise
// checkKeys rejects it.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "fields"};

void checkKeys(const Json& desc, LoadContext& ctx) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) {
            ctx.field = it.key();
            ctx.fail("unknown object key (expected one of name, tag, layer, active, position, rotation, scale, "
                     "components, children, template, fields)");
        }
    }
}

}  // namespace

// The search goes outward only: a template finds its own objects first, then those of the files
// placing it. A placing file cannot reach paths inside a template.
GameObject* ObjectBuilder::Scope::lookup(const std::string& path) const {
    for (const Scope* s = this; s; s = s->outer) {
        auto it = s->byPath.find(path);
        if (it != s->byPath.end()) return it->second;
    }
    return nullptr;
}

ObjectBuilder::Scope& ObjectBuilder::newScope(const std::string& file, Scope* outer) {
    // The resolver and inner scopes keep this scope's address, so the elements of scopes_ must not
    // move as it grows. An outer scope is created before those placed in it, which is why walking
    // scopes_ backwards reaches inner files first.
    Scope& scope = scopes_.emplace_back(assets_, file);
    scope.outer = outer;
    scope.ctx.setResolver([&scope](const std::string& path) { return scope.lookup(path); });
    return scope;
}

BuiltObjects ObjectBuilder::build(const TemplateData& data) {
    Scope& scope = newScope(data.file, nullptr);
    if (!data.objects.is_array()) scope.ctx.fail("\"objects\" must be a list of objects");
    for (const Json& desc : data.objects) {
        GameObject* root = buildObject(desc, nullptr, scope, "", 0);
        out_.roots.push_back(root);
    }
    // Resolve references once every object exists; a scope's own objects only.
    // Inner files first: a placing file's "fields" must land after what its template set.
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) s->ctx.runFixups();
    return std::move(out_);
}

GameObject* ObjectBuilder::buildObject(const Json& desc, Transform* parent, Scope& scope, const std::string& parentPath,
                                       int depth) {
    LoadContext& ctx = scope.ctx;
    // Otherwise an error here would name the last field read for another object.
    ctx.field.clear();
    if (!desc.is_object()) ctx.fail("an object description must be a JSON object");
    if (depth > kMaxDepth) ctx.fail("objects nested too deeply (a template that contains itself?)");

    GameObject* o = nullptr;
    std::string name;
    if (auto it = desc.find("name"); it != desc.end()) {
        if (!it->is_string()) {
            ctx.field = "name";
            ctx.fail("expected a string");
        }
        name = it->get<std::string>();
    }
    // Set before checkKeys, so an unknown key is reported against this object. The final path,
    // with a default or template name, is known only further down.
    if (!name.empty()) ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    checkKeys(desc, ctx);

    if (auto it = desc.find("template"); it != desc.end()) {
        ctx.field = "template";
        if (!it->is_string()) ctx.fail("expected a template path");
        auto tmpl = assets_.load<Template>(it->get<std::string>());
        if (!tmpl || !tmpl->data) ctx.fail("no template at '" + it->get<std::string>() + "'");
        // A placement stands for one object, which takes the name, settings and children given
        // beside "template".
        if (!tmpl->data->objects.is_array() || tmpl->data->objects.size() != 1)
            ctx.fail("template '" + it->get<std::string>() + "' must hold exactly one root object");
        Scope& inner = newScope(tmpl->data->file, &scope);
        // The root is attached to the placing parent, but its paths start afresh from "". Passing
        // on depth makes a template that contains itself hit the limit.
        o = buildObject(tmpl->data->objects[0], parent, inner, "", depth + 1);
        // Renamed only after the inner build, so a root "Door" placed as "Gate" is still "Door" to
        // references in its own file and "Gate" in the placing one.
        if (!name.empty()) o->setName(name);
    } else {
        auto owned = std::make_unique<GameObject>(world_, name.empty() ? std::string("GameObject") : name);
        o = owned.get();
        if (parent) o->transform().setParent(parent, false);
        // Moving the unique_ptr does not move the object, so o stays valid.
        out_.objects.push_back(std::move(owned));
    }

    const std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    scope.byPath.emplace(path, o);  // the first object at a path wins, as in a lookup by path
    ctx.objectPath = path;
    // Runs after the template's own build, so values given at the placement win. Overrides come
    // after components and can therefore reach both the template's components and those just
    // added.
    applyCommon(desc, *o, ctx);
    if (auto it = desc.find("components"); it != desc.end()) addComponents(*it, *o, ctx);
    if (auto it = desc.find("fields"); it != desc.end()) applyFieldOverrides(*it, *o, ctx);
    if (auto it = desc.find("children"); it != desc.end()) {
        ctx.field = "children";
        if (!it->is_array()) ctx.fail("expected a list of objects");
        for (const Json& child : *it) {
            buildObject(child, &o->transform(), scope, path, depth + 1);
            // The child left its own path in ctx, which would mislabel errors in the next one.
            ctx.objectPath = path;
        }
    }
    return o;
}

void ObjectBuilder::applyCommon(const Json& desc, GameObject& o, LoadContext& ctx) {
    // Here and below, a missing key leaves the object as it is, so a placement without "position"
    // keeps its template's.
    if (auto it = desc.find("tag"); it != desc.end()) {
        ctx.field = "tag";
        std::string tag;
        FieldCodec<std::string>::read(*it, tag, ctx);
        o.setTag(tag);
    }
    if (auto it = desc.find("layer"); it != desc.end()) {
        ctx.field = "layer";
        int layer = 0;
        FieldCodec<int>::read(*it, layer, ctx);
        if (layer < 0 || layer > 31) ctx.fail("layer must be 0..31");
        o.setLayer(layer);
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        ctx.field = "active";
        bool active = true;
        FieldCodec<bool>::read(*it, active, ctx);
        o.active_ = active;  // not registered yet: no notifications
    }
    Transform& t = o.transform();
    if (auto it = desc.find("position"); it != desc.end()) {
        ctx.field = "position";
        glm::vec3 p(0.0f);
        FieldCodec<glm::vec3>::read(*it, p, ctx);
        t.setLocalPosition(p);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        ctx.field = "rotation";
        glm::vec3 euler(0.0f);
        // A plain number turns about z, in degrees: 90 means the same as [0, 0, 90].
        if (it->is_number()) euler.z = detail::readNumber(*it, ctx);
        else FieldCodec<glm::vec3>::read(*it, euler, ctx);
        t.setLocalRotation(fg::portable::fromEuler(glm::radians(euler)));
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        ctx.field = "scale";
        glm::vec3 s(1.0f);
        // A number scales all axes, so 2 gives (2, 2, 2); a list of two leaves depth unscaled, so
        // [2, 3] gives (2, 3, 1).
        if (it->is_number()) s = glm::vec3(detail::readNumber(*it, ctx));
        else {
            FieldCodec<glm::vec3>::read(*it, s, ctx);
            if (it->size() == 2) s.z = 1.0f;
        }
        t.setLocalScale(s);
    }
    ctx.field.clear();
}

void ObjectBuilder::addComponents(const Json& list, GameObject& o, LoadContext& ctx) {
    ctx.field = "components";
    if (!list.is_array()) ctx.fail("expected a list of components");
    const ContentRegistry& registry = assets_.registry();
    for (const Json& desc : list) {
        ctx.field = "components";
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            ctx.fail("each component needs a \"type\" name");
        const std::string typeName = desc["type"].get<std::string>();
        const ComponentType* type = registry.find(typeName);
        // A registered type that has no createComponent cannot be attached to an object and is
        // reported as unknown too.
        if (!type || !type->createComponent) ctx.fail("unknown component type '" + typeName + "'");
        std::unique_ptr<Component> c = type->createComponent();
        c->owner_ = &o;
        // applyFieldOverrides finds components by this type, so it must be set before the
        // component joins the object.
        c->type_ = type;
        if (auto it = desc.find("enabled"); it != desc.end()) {
            ctx.field = typeName + ".enabled";
            FieldCodec<bool>::read(*it, c->enabled_, ctx);
        }
        const std::string objectPath = ctx.objectPath;
        // where() puts quotes around the whole path, so the quotes spliced in here close and
        // reopen them: object 'Root/Door', component 'Light'.
        ctx.objectPath = objectPath + "', component '" + typeName;
        ContentRegistry::readFields(*type, type->selfOfComponent(c.get()), desc, ctx, {"type", "enabled"});
        ctx.objectPath = objectPath;
        // Queued fix-ups hold references to fields inside the component; moving the unique_ptr
        // keeps the component at its address, so they stay good.
        o.components_.push_back(std::move(c));
    }
    ctx.field.clear();
}

void ObjectBuilder::applyFieldOverrides(const Json& overrides, GameObject& o, LoadContext& ctx) {
    ctx.field = "fields";
    if (!overrides.is_object()) ctx.fail("expected {\"ComponentType\": {field: value}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        Component* target = nullptr;
        // The first component of the named type is overridden; a second one of the same type
        // cannot be reached this way.
        for (auto& c : o.components_)
            if (c->type_ && c->type_->name == it.key()) { target = c.get(); break; }
        if (!target) {
            ctx.field = "fields." + it.key();
            ctx.fail("the object has no component '" + it.key() + "' to override");
        }
        const std::string objectPath = ctx.objectPath;
        ctx.objectPath = objectPath + "', component '" + it.key();
        // Nothing is skipped here, so "type" and "enabled" are accepted only if the type registers
        // fields of those names.
        ContentRegistry::readFields(*target->type_, target->type_->selfOfComponent(target), it.value(), ctx, {});
        ctx.objectPath = objectPath;
    }
    ctx.field.clear();
}

}  // namespace fg
