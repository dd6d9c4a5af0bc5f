/*
 * Keeps the table of named content types and turns JSON values into their fields and back. A type
 * is registered under a name and a C++ type index; readFields then looks up each JSON key among
 * that type's fields and lets the field store the value, while the LoadContext carries the file,
 * object and field for error messages. References to objects and event handlers may name objects
 * that do not exist yet, so their codecs queue fix-ups on the context, and runFixups has to be
 * called once all objects are built.
 */
#include "platform/content.h"

#include <cmath>
#include <limits>

namespace fg {

// ---- LoadContext -------------------------------------------------------------------

std::string LoadContext::where() const {
    // With everything set this gives, say, a.json: object 'Root/Door', field 'layer'. Without an
    // object path the field comes straight after the colon.
    std::string w = file_;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!field.empty()) w += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    return w;
}

void LoadContext::fail(const std::string& what) const { throw ContentError(where() + ": " + what); }

// With no resolver set, a path counts as not found, and the fix-up that asked reports it.
GameObject* LoadContext::resolve(const std::string& path) const { return resolver_ ? resolver_(path) : nullptr; }

void LoadContext::runFixups() {
    // The list is moved out first, so a fix-up that defers another does not grow the vector being
    // iterated; the new one waits for the next call. If a fix-up throws, the ones after it are
    // dropped with the local list.
    std::vector<std::function<void()>> fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& f : fixups) f();
}

// ---- types -------------------------------------------------------------------------

const FieldInfo* ComponentType::field(const std::string& n) const {
    // The first field of that name wins. The result points into the type's own list, so it is
    // valid only while that list is left unchanged.
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

ComponentType& ContentRegistry::add(const std::string& name, std::type_index type) {
    // Registering a name again empties and reuses the same ComponentType object, so pointers to
    // the type stay valid, but pointers to its old fields and methods do not.
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    *slot = ComponentType{};
    slot->name = name;
    slot->type = type;
    // byName_ owns the type; byType_ only borrows the pointer.
    byType_[type] = slot.get();
    return *slot;
}

const ComponentType* ContentRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ContentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// For callers that cannot go on without the type. The error names no file or object, since there
// is no LoadContext here.
const ComponentType& ContentRegistry::require(const std::string& name) const {
    const ComponentType* t = find(name);
    if (!t) throw ContentError("unknown type '" + name + "'");
    return *t;
}

void ContentRegistry::readFields(const ComponentType& type, void* self, const Json& values, LoadContext& ctx,
                                 std::initializer_list<const char*> skip) {
    if (!values.is_object()) ctx.fail("expected an object of fields for '" + type.name + "'");
    // Put back at the end, so that later errors of the caller name the right field. When a read
    // throws, ctx.field stays on the field that failed.
    const std::string outerField = ctx.field;
    // Only keys present in the JSON are written, so absent fields keep their default or what an
    // earlier call stored. That is what makes partial overrides possible.
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool skipped = false;
        // Skipped keys are ones the caller reads itself, such as a component's "type"; without the
        // list they would fail below as unknown fields.
        for (const char* s : skip) skipped = skipped || it.key() == s;
        if (skipped) continue;
        ctx.field = it.key();
        const FieldInfo* f = type.field(it.key());
        if (!f) ctx.fail("'" + type.name + "' has no field of that name");
        f->read(self, it.value(), ctx);
    }
    ctx.field = outerField;
}

Json ContentRegistry::writeFields(const ComponentType& type, const void* self) {
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(self);
    return out;
}

// ---- codecs ------------------------------------------------------------------------

namespace detail {

void failType(const Json& value, const char* expected, LoadContext& ctx) {
    std::string got = value.dump();
    // A longer dump is cut to 57 characters plus three dots, 60 in all, so a large array does not
    // swamp the message.
    if (got.size() > 60) got = got.substr(0, 57) + "...";
    ctx.fail(std::string("expected ") + expected + ", got " + got);
}

// The low bound is signed and the high one unsigned, so that the limits of both signed and
// unsigned 64-bit integers can be printed.
void failIntegerRange(const Json& value, const char* expected, long long low, unsigned long long high,
                      LoadContext& ctx) {
    ctx.fail(std::string("expected ") + expected + " from " + std::to_string(low) + " to " + std::to_string(high) +
             ", got " + value.dump());
}

float readNumber(const Json& value, LoadContext& ctx) {
    if (!value.is_number()) failType(value, "a number", ctx);
    const double d = value.get<double>();
    // Beyond the float range a number would become infinity (and the cast is undefined).
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        failType(value, "a finite number within the float range", ctx);
    return static_cast<float>(d);
}

glm::vec4 readColor(const Json& value, LoadContext& ctx) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // The search starts at 1 to step over the '#'. Since the length and all digits are checked
        // here, the two-digit std::stoi calls below cannot throw.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) failType(value, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", ctx);
        // Takes two hex digits at i and scales 0..255 to 0..1: "#FF8000" gives 1, 128/255 (about
        // 0.502) and 0, with alpha 1 because there is no fourth pair.
        auto channel = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        failType(value, "a colour [r, g, b(, a)] or \"#RRGGBB\"", ctx);
    // Starting from ones leaves alpha at 1 for a three-number list. List values are taken as they
    // are, neither divided by 255 nor clamped to 0..1.
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) c[static_cast<int>(i)] = readNumber(value[i], ctx);
    return c;
}

}  // namespace detail

void FieldCodec<Ref<GameObject>>::read(const Json& v, Ref<GameObject>& out, LoadContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) detail::failType(v, "an object path", ctx);
    std::string path = v.get<std::string>();
    // Captured now, because by the time the fix-up runs ctx describes whatever was read last. The
    // fix-up also holds references to out and ctx, so both must stay at the same address until
    // runFixups.
    std::string where = ctx.where();
    ctx.defer([&out, path, where, &ctx] {
        GameObject* target = ctx.resolve(path);
        if (!target) throw ContentError(where + ": no object at path '" + path + "'");
        out = target;
    });
}

void FieldCodec<EventList>::read(const Json& v, EventList& out, LoadContext& ctx) {
    if (!v.is_array()) detail::failType(v, "a list of {\"target\", \"component\", \"method\"}", ctx);
    out.clear();
    // Entries are added by fix-ups; a later list for the same field (a placing file's
    // "fields" over its template's) replaces the earlier one there too.
    ctx.defer([&out] { out.clear(); });
    const std::string where = ctx.where();
    const ContentRegistry& registry = ctx.assets().registry();
    for (const Json& entry : v) {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("component") || !entry.contains("method") ||
            !entry["target"].is_string() || !entry["component"].is_string() || !entry["method"].is_string())
            detail::failType(entry, "{\"target\": path, \"component\": type, \"method\": name}", ctx);
        const std::string path = entry["target"].get<std::string>();
        const std::string typeName = entry["component"].get<std::string>();
        const std::string methodName = entry["method"].get<std::string>();
        // Type and method are looked up while reading, when ctx can still name the field. Only the
        // target object and its component have to wait for the fix-up.
        const ComponentType* type = registry.find(typeName);
        if (!type) ctx.fail("unknown component type '" + typeName + "'");
        const MethodInfo* method = type->method(methodName);
        if (!method) ctx.fail("'" + typeName + "' has no registered method '" + methodName + "'");
        // Entries are resolved in order, so the list keeps the order of the file.
        ctx.defer([&out, path, where, type, method, &ctx] {
            GameObject* target = ctx.resolve(path);
            if (!target) throw ContentError(where + ": no object at path '" + path + "'");
            // The first component whose type is this very ComponentType is taken. Pointers are
            // compared, not names, so a component registered as another type does not match.
            Component* component = nullptr;
            for (const auto& c : target->components())
                if (c->type() == type) { component = c.get(); break; }
            if (!component) throw ContentError(where + ": object '" + path + "' has no '" + type->name + "'");
            out.add(EventList::Handler::fromStub(method->target(component), method->stub, component->lifeToken()));
        });
    }
}

}  // namespace fg
