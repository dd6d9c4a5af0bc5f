/*
 * Pairs a shared equipment record with its price for hooks, rods and knives, and gives each pair a
 * JSON form. The three codec specializations supply just the item key and a member pointer. One
 * read template and one write template do the work for them all, so a change to the entry format
 * is made once. Copying an entry shares its record instead of duplicating it.
 */
#pragma once
// Shop entries: an equipment record and its price. Small values, copied wherever they go.
// In content an entry reads {"hook": "records/hooks/IronHook", "cost": 50}.
#include "platform/content.h"
#include "state/item.h"

#include <memory>

struct HookUpgrade {
    std::shared_ptr<HookItem> hook;
    float cost = 0.0f;
};

struct RodUpgrade {
    std::shared_ptr<RodItem> rod;
    float cost = 0.0f;
};

struct KnifeUpgrade {
    std::shared_ptr<Knife> knife;
    float cost = 0.0f;
};

namespace upgrade_codec {

// Reads {"<itemKey>": asset path, "cost": number}; any other key is an error.
template <class U, class R>
void read(const fg::Json& v, U& out, fg::LoadContext& ctx, const char* itemKey, std::shared_ptr<R> U::*item) {
    if (!v.is_object()) fg::detail::failType(v, "an entry {\"<item>\": path, \"cost\": number}", ctx);
    const std::string field = ctx.field;
    // Starts from defaults, so a key left out of the JSON gives a null item or a cost of 0, not
    // whatever out held before.
    U entry;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // While a value is read the path names its key: under "hooks[0]" the price is read as
        // "hooks[0].cost".
        ctx.field = field + "." + it.key();
        if (it.key() == itemKey) fg::FieldCodec<std::shared_ptr<R>>::read(it.value(), entry.*item, ctx);
        else if (it.key() == "cost") fg::FieldCodec<float>::read(it.value(), entry.cost, ctx);
        else ctx.fail(std::string("a shop entry has only \"") + itemKey + "\" and \"cost\"");
    }
    // Without this the next field the caller reads would still carry the last key in its path.
    ctx.field = field;
    out = entry;
}

template <class U, class R>
fg::Json write(const U& v, const char* itemKey, std::shared_ptr<R> U::*item) {
    return fg::Json{{itemKey, fg::FieldCodec<std::shared_ptr<R>>::write(v.*item)}, {"cost", v.cost}};
}

}  // namespace upgrade_codec

template <>
struct fg::FieldCodec<HookUpgrade> {
    static void read(const Json& v, HookUpgrade& out, LoadContext& ctx) { upgrade_codec::read(v, out, ctx, "hook", &HookUpgrade::hook); }
    static Json write(const HookUpgrade& v) { return upgrade_codec::write(v, "hook", &HookUpgrade::hook); }
};

template <>
struct fg::FieldCodec<RodUpgrade> {
    static void read(const Json& v, RodUpgrade& out, LoadContext& ctx) { upgrade_codec::read(v, out, ctx, "rod", &RodUpgrade::rod); }
    static Json write(const RodUpgrade& v) { return upgrade_codec::write(v, "rod", &RodUpgrade::rod); }
};

template <>
struct fg::FieldCodec<KnifeUpgrade> {
    static void read(const Json& v, KnifeUpgrade& out, LoadContext& ctx) { upgrade_codec::read(v, out, ctx, "knife", &KnifeUpgrade::knife); }
    static Json write(const KnifeUpgrade& v) { return upgrade_codec::write(v, "knife", &KnifeUpgrade::knife); }
};
