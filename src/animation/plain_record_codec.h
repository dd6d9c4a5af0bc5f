#pragma once
// Reading and writing the plain editor-made records of the animation code (a state, a
// block, a group) as JSON objects, member by member:
//
//   readPlainRecord(v, out, ctx, "a group entry: {\"animationName\", \"animationHandler\"}",
//                   member("animationName", &AnimationGroupEntry::animationName), ...);
//
// A member name the record does not have is an error naming the file and the field.
#include "platform/content.h"

#include <string>
#include <utility>

template <class T, class M>
std::pair<const char*, M T::*> member(const char* name, M T::*pointer) {
    return {name, pointer};
}

template <class T, class... M>
void readPlainRecord(const fg::Json& v, T& out, fg::LoadContext& ctx, const char* shape,
                     std::pair<const char*, M T::*>... members) {
    if (!v.is_object()) fg::detail::failType(v, shape, ctx);
    const std::string field = ctx.field;
    for (const auto& [name, value] : v.items()) {
        ctx.field = field + "." + name;
        const bool known =
            ((name == members.first ? (fg::FieldCodec<M>::read(value, out.*members.second, ctx), true) : false) || ...);
        if (!known) ctx.fail("unknown member '" + name + "' (" + shape + ")");
    }
    ctx.field = field;
}

template <class T, class... M>
fg::Json writePlainRecord(const T& in, std::pair<const char*, M T::*>... members) {
    fg::Json j = fg::Json::object();
    ((j[members.first] = fg::FieldCodec<M>::write(in.*members.second)), ...);
    return j;
}
