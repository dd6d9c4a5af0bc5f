#pragma once
// Content as data: the registry in which each component and record type declares its
// editor fields once, and the codecs that read those fields from JSON.
//
//   registry.component<HookMovement>("HookMovement")
//       .field("speed", &HookMovement::speed)
//       .method<&HookMovement::Reset>("Reset");
#include "platform/assets.h"
#include "platform/delegate.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace fg {

using Json = nlohmann::json;

// Names a scene by its name (as a field: a scene reference).
struct SceneRef {
    std::string name;
    bool operator==(const SceneRef&) const = default;
};

// Where a value is being read from; every error names file, object path and field.
class LoadContext {
public:
    // The asset store is held by reference and must outlive the context; the file name is owned.
    LoadContext(AssetStore& assets, std::string file) : assets_(assets), file_(std::move(file)) {}

    AssetStore& assets() const { return assets_; }
    const std::string& file() const { return file_; }
    std::string objectPath;
    std::string field;

    // Being noreturn, it lets a codec use a value right after a failed check without a further
    // branch.
    [[noreturn]] void fail(const std::string& what) const;
    std::string where() const;

    // Object references are resolved once every object of the file exists.
    using Resolver = std::function<GameObject*(const std::string& path)>;
    // Component fixups look up their paths through resolve, so the resolver has to be set before
    // runFixups; reading a component reference does not need it yet.
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    // A fixup may capture references to the field it fills and to this context, so neither may be
    // moved or destroyed while it is queued.
    void defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    GameObject* resolve(const std::string& path) const;
    void runFixups();

private:
    AssetStore& assets_;
    std::string file_;
    Resolver resolver_;
    std::vector<std::function<void()>> fixups_;
};

namespace detail {
[[noreturn]] void failType(const Json& value, const char* expected, LoadContext& ctx);
glm::vec4 readColor(const Json& value, LoadContext& ctx);
float readNumber(const Json& value, LoadContext& ctx);
[[noreturn]] void failIntegerRange(const Json& value, const char* expected, long long low, unsigned long long high,
                                   LoadContext& ctx);

// An integer that fits T; anything outside T's range is refused rather than wrapped.
template <class T>
T readInteger(const Json& value, const char* expected, LoadContext& ctx) {
    if (!value.is_number_integer()) failType(value, expected, ctx);
    using Limits = std::numeric_limits<T>;
    const auto low = static_cast<long long>(Limits::min());
    const auto high = static_cast<unsigned long long>(Limits::max());
    const bool fits = value.is_number_unsigned() ? value.get<unsigned long long>() <= high
                                                 : value.get<long long>() >= low &&
                                                       (value.get<long long>() < 0 ||
                                                        static_cast<unsigned long long>(value.get<long long>()) <= high);
    if (!fits) failIntegerRange(value, expected, low, high, ctx);
    return value.get<T>();
}
}  // namespace detail

// Both closures cast self without a check: it must point to the exact class the field was
// registered for, not to its Component or Record base.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* self)> write;
};

// The stub casts its void pointer without a check, so pass it what target returned for the
// component, not the component's own address.
struct MethodInfo {
    std::string name;
    void (*stub)(void*) = nullptr;        // the same stub Delegate::bind makes for this method
    void* (*target)(Component*) = nullptr;  // the component as the method's class
};

// Component types fill createComponent and selfOfComponent, record types createRecord and
// selfOfRecord; the other pair stays empty and must not be called.
struct ComponentType {
    std::string name;
    // std::type_index has no default constructor, so the member needs some initial value.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;  // components
    std::function<std::shared_ptr<Record>()> createRecord;        // records
    // Converts to T before the address becomes a void pointer. With multiple inheritance the
    // Component part may lie at another address than the T, and the field closures expect the T.
    void* (*selfOfComponent)(Component*) = nullptr;
    void* (*selfOfRecord)(Record*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// How a field of C++ type T reads from and writes to JSON.
template <class T, class Enable = void>
struct FieldCodec;

// The least value of a whole-number field (TypeBuilder::field).
struct AtLeast {
    long long value;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // C may be a base of T, so a member declared in a base class can be registered on the derived
    // type directly.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        // Captures the member pointer by value and nothing of the builder, so the closure stays
        // valid after the builder is gone.
        f.read = [member](void* self, const Json& value, LoadContext& ctx) {
            FieldCodec<M>::read(value, static_cast<T*>(self)->*member, ctx);
        };
        f.write = [member](const void* self) { return FieldCodec<M>::write(static_cast<const T*>(self)->*member); };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A whole-number field that content may not set below `least.value` (a negative worth or
    // damage would turn the game's sums around); lower values are refused at load.
    template <class M, class C>
        requires std::is_base_of_v<C, T> && std::is_integral_v<M>
    TypeBuilder& field(std::string name, M C::*member, AtLeast least) {
        field(std::move(name), member);
        type_.fields.back().read = [member, least](void* self, const Json& value, LoadContext& ctx) {
            const M v = detail::readInteger<M>(value, "an integer", ctx);
            if (v < least.value)
                ctx.fail("expected an integer of at least " + std::to_string(least.value) + ", got " + value.dump());
            static_cast<T*>(self)->*member = v;
        };
        return *this;
    }

    // A parameterless method that content can wire into event lists and invoke by name.
    template <auto Method>
    TypeBuilder& method(std::string name) {
        MethodInfo m;
        m.name = std::move(name);
        // Delegates compare stub addresses, and the class is part of the stub's template
        // arguments. A delegate bound in code equals one made from this stub only if bind was
        // given a pointer of type T; binding through a pointer to a derived class makes a
        // different stub.
        m.stub = &memberStub<Method, T, void>;
        // For records target stays null, as there is no Component to convert.
        if constexpr (std::is_base_of_v<Component, T>)
            m.target = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        type_.methods.push_back(std::move(m));
        return *this;
    }

    // Takes over the fields and methods of an already registered base type.
    template <class Base>
        requires std::is_base_of_v<Base, T>
    TypeBuilder& inherit(const ComponentType& base) {
        // Base fields are wrapped, not copied: a base closure expects a pointer to Base, while
        // self here is a T. The cast through T to Base adjusts the address when the two differ.
        // Fields added to the base after this call are not taken over.
        for (const FieldInfo& bf : base.fields) {
            FieldInfo f;
            f.name = bf.name;
            f.read = [read = bf.read](void* self, const Json& v, LoadContext& ctx) {
                read(static_cast<Base*>(static_cast<T*>(self)), v, ctx);
            };
            f.write = [write = bf.write](const void* self) {
                return write(static_cast<const Base*>(static_cast<const T*>(self)));
            };
            type_.fields.push_back(std::move(f));
        }
        // Methods can be copied unchanged, because the copied target still yields the base class
        // pointer that the copied stub expects.
        for (const MethodInfo& m : base.methods) type_.methods.push_back(m);
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    ComponentType& type_;
};

class ContentRegistry {
public:
    template <class T>
        requires std::is_base_of_v<Component, T>
    TypeBuilder<T> component(const std::string& name) {
        ComponentType& t = add(name, typeid(T));
        t.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        // Gives null when the component is not a T, so it also serves as a type check.
        t.selfOfComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        return TypeBuilder<T>(t);
    }
    template <class T>
        requires std::is_base_of_v<Record, T>
    TypeBuilder<T> record(const std::string& name) {
        ComponentType& t = add(name, typeid(T));
        t.createRecord = [] { return std::shared_ptr<Record>(new T()); };
        t.selfOfRecord = [](Record* r) -> void* { return dynamic_cast<T*>(r); };
        return TypeBuilder<T>(t);
    }

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    template <class T> const ComponentType* find() const { return find(typeid(T)); }
    const ComponentType& require(const std::string& name) const;

    // Reads every field named in `values` into `self` (an object of `type`); a name
    // that is not a field of the type is an error. Keys in `skip` are ignored.
    static void readFields(const ComponentType& type, void* self, const Json& values, LoadContext& ctx,
                           std::initializer_list<const char*> skip);
    // References to objects and components come out as null and event lists as empty arrays, so
    // the result is not a full copy of the object.
    static Json writeFields(const ComponentType& type, const void* self);

private:
    ComponentType& add(const std::string& name, std::type_index type);
    // Owns the entries. They live on the heap, so the references in builders and the pointers in
    // byType_ stay valid as more types are added.
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

// ---- codecs -------------------------------------------------------------------------


template <>
struct FieldCodec<bool> {
    static void read(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) detail::failType(v, "true or false", ctx);
        out = v.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& v, T& out, LoadContext& ctx) { out = detail::readInteger<T>(v, "an integer", ctx); }
    static Json write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& v, T& out, LoadContext& ctx) { out = static_cast<T>(detail::readNumber(v, ctx)); }
    static Json write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& v, T& out, LoadContext& ctx) {
        out = static_cast<T>(detail::readInteger<int>(v, "an integer (enumeration value)", ctx));
    }
    static Json write(T v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& v, std::string& out, LoadContext& ctx) {
        // Null reads as the empty string; writing gives "" back, not null.
        if (v.is_null()) { out.clear(); return; }
        if (!v.is_string()) detail::failType(v, "a string", ctx);
        out = v.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<SceneRef> {
    static void read(const Json& v, SceneRef& out, LoadContext& ctx) { FieldCodec<std::string>::read(v, out.name, ctx); }
    static Json write(const SceneRef& v) { return v.name; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(const Json& v, V& out, LoadContext& ctx) {
        if constexpr (N == 4) {
            out = detail::readColor(v, ctx);  // [r, g, b, a] or "#RRGGBB[AA]"
        } else {
            // Missing trailing components are zero: for N = 3, [1, 2] gives (1, 2, 0). For N = 2
            // exactly two numbers are required.
            if (!v.is_array() || v.size() < 2 || v.size() > static_cast<std::size_t>(N))
                detail::failType(v, N == 2 ? "[x, y]" : "[x, y] or [x, y, z]", ctx);
            // Filled in a local first, so a bad element leaves the field unchanged.
            V r(0.0f);
            for (std::size_t i = 0; i < v.size(); ++i) r[static_cast<int>(i)] = detail::readNumber(v[i], ctx);
            out = r;
        }
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// A reference to another object of the same file, by path ("Boat/FiringPoint").
template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(const Json& v, Ref<GameObject>& out, LoadContext& ctx);
    static Json write(const Ref<GameObject>&) { return nullptr; }
};

// A reference to a component, by the path of its object; the object must carry one.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        // Null and the empty path both mean no reference, and clear the field at once without a
        // fixup.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) { out = nullptr; return; }
        if (!v.is_string()) detail::failType(v, "an object path", ctx);
        std::string path = v.get<std::string>();
        // Taken now as text, because the context's object path and field will have moved on when
        // the fixup runs.
        std::string where = ctx.where();
        // The field and the context are captured by reference, the path and location by copy.
        ctx.defer([&out, path, where, &ctx] {
            GameObject* target = ctx.resolve(path);
            if (!target) throw ContentError(where + ": no object at path '" + path + "'");
            T* c = target->getComponent<T>();
            if (!c) throw ContentError(where + ": object '" + path + "' has no component of the field's type");
            out = c;
        });
    }
    static Json write(const Ref<T>&) { return nullptr; }
};

// An asset, by path ("records/hooks/Lure", "sprites/boat.svg").
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void read(const Json& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) { out = nullptr; return; }
        if (!v.is_string()) detail::failType(v, "an asset path", ctx);
        const std::string path = v.get<std::string>();
        std::shared_ptr<Asset> asset = ctx.assets().load(path);
        if (!asset) ctx.fail("no asset at '" + path + "'");
        // The cast gives null for an asset of another class, which tells a wrong type apart from
        // the missing asset above.
        out = std::dynamic_pointer_cast<T>(asset);
        if (!out) ctx.fail("asset '" + path + "' is not of the field's type");
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->path()) : Json(nullptr); }
};

// Elements go through their own codec, so lists can nest. T cannot be bool, since the elements of
// std::vector<bool> do not bind to the bool reference its codec takes.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) detail::failType(v, "a list", ctx);
        out.clear();
        out.resize(v.size());  // sized before elements read so deferred references stay valid
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Extends the name for error messages: element 2 of "hooks" is "hooks[2]", and an
            // inner list builds on that, as in "grid[1][0]".
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::read(v[i], out[i], ctx);
        }
        // Puts the plain name back so that whatever is read next is not reported under the last
        // element.
        ctx.field = field;
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

// An event list: [{"target": "path", "component": "Type", "method": "Name"}, ...].
template <>
struct FieldCodec<EventList> {
    static void read(const Json& v, EventList& out, LoadContext& ctx);
    static Json write(const EventList&) { return Json::array(); }
};

}  // namespace fg
