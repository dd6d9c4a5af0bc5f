// Layer names: the defaults, the settings file over them, and masks read from content.
#include "platform/physics.h"

#include "platform/json_text.h"

namespace fg {

// Slots left out here (3 and 6 upwards) stay empty strings, which marks a layer as unnamed.
LayerNames::LayerNames() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

// A linear search in which the lowest layer wins if two slots hold the same name. Without the
// empty check, "" would match the first unnamed slot, layer 3 in the default table.
int LayerNames::layer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::name(int layer) const {
    // The function returns a reference, so an out-of-range layer needs a string that outlives the
    // call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : none;
}

// Out-of-range layers are ignored, and nothing here checks that the name is unique; read() does
// that before it calls this.
void LayerNames::set(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerNames::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    for (std::string_view n : names) m = m | LayerMask::of(layer(n));
    return m;
}

// Applies entries one by one over the names already held, so a throw leaves the earlier ones in
// place.
void LayerNames::read(const Json& settings, const std::string& file) {
    auto fail = [&](const std::string& what) { throw ContentError(file + ": " + what); };
    // The order matters: settings is const, and operator[] on a const object requires the key to
    // exist, so contains() has to run first.
    if (!settings.is_object() || !settings.contains("layers") || !settings["layers"].is_object())
        fail("expected {\"layers\": {\"Name\": number, ...}}");
    for (const auto& [name, number] : settings["layers"].items()) {
        if (name.empty()) fail("a layer needs a non-empty name");
        if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() >= kCount)
            fail("layer '" + name + "' must be a whole number from 0 to 31");
        const int wanted = number.get<int>();
        const int existing = layer(name);
        // A settings file may rename a default layer, but one name on two layers would
        // make masks ambiguous.
        if (existing >= 0 && existing != wanted) {
            // A freshly built table tells whether the clashing name is still a default. With
            // {"UI": 4, "Water": 5}, UI leaves slot 5 empty and overwrites Water in slot 4; Water
            // is then found nowhere and simply takes slot 5.
            const bool existingIsDefault = LayerNames().name(existing) == name;
            if (!existingIsDefault) fail("the name '" + name + "' is given to layers " + std::to_string(existing) +
                                         " and " + std::to_string(wanted));
            set(existing, "");
        }
        set(wanted, name);
    }
}

// A missing settings file is no error and yields the defaults; a file that is there but cannot be
// loaded or parsed throws ContentError with its path.
LayerNames LayerNames::fromAssets(AssetStore& assets) {
    LayerNames names;
    const std::filesystem::path file = assets.fileFor(kSettingsAsset);
    if (file.empty()) return names;
    auto text = assets.load<TextAsset>(kSettingsAsset);
    if (!text) throw ContentError(file.string() + ": expected a plain JSON settings file");
    Json json;
    try {
        json = parseJsonText(text->text);
    } catch (const Json::exception& e) {  // bad syntax, too deep, or a number too large (1e999)
        throw ContentError(file.string() + ": invalid JSON: " + e.what());
    }
    names.read(json, file.string());
    return names;
}

namespace {
// The result may refer to the caller's fallback, so it must not outlive that local. The fallback
// holds only the built-in defaults, not the settings file.
const LayerNames& namesOf(const World& world, LayerNames& fallback) {
    if (const Physics2D* physics = world.system<Physics2D>()) return physics->layers();
    return fallback;
}
}  // namespace

LayerMask LayerMask::getMask(const World& world, std::initializer_list<std::string_view> names) {
    LayerNames fallback;
    return namesOf(world, fallback).mask(names);
}

int LayerMask::nameToLayer(const World& world, std::string_view name) {
    LayerNames fallback;
    return namesOf(world, fallback).layer(name);
}

// Returns a copy, because name() gives a reference into a table that may be the local fallback.
std::string LayerMask::layerToName(const World& world, int layer) {
    LayerNames fallback;
    return namesOf(world, fallback).name(layer);
}

void FieldCodec<LayerMask>::read(const Json& v, LayerMask& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        const auto bits = v.get<std::int64_t>();
        // -1 is the usual way to write "every layer".
        if (bits < -1 || bits > 0xFFFFFFFFll) detail::failType(v, "a 32-bit layer mask", ctx);
        // The cast turns -1 into 0xFFFFFFFF, all 32 bits set.
        out = LayerMask(static_cast<std::uint32_t>(bits));
        return;
    }
    if (!v.is_array()) detail::failType(v, "a layer mask (bits) or a list of layer names and numbers", ctx);
    LayerNames names;
    // The settings are loaded at the first name in the list and kept for the rest, so a list of
    // numbers alone never reads the file.
    bool namesRead = false;
    LayerMask mask;
    for (const Json& entry : v) {
        if (entry.is_number_integer()) {
            const int layer = entry.get<int>();
            if (layer < 0 || layer >= LayerNames::kCount) ctx.fail("layer " + std::to_string(layer) + " is not in 0..31");
            mask = mask | LayerMask::of(layer);
        } else if (entry.is_string()) {
            if (!namesRead) {
                names = LayerNames::fromAssets(ctx.assets());
                namesRead = true;
            }
            // An empty string also gives -1 here and is reported as an unknown layer.
            const int layer = names.layer(entry.get<std::string>());
            if (layer < 0)
                ctx.fail("unknown layer '" + entry.get<std::string>() + "' (name it in assets/settings/layers.json)");
            mask = mask | LayerMask::of(layer);
        } else {
            detail::failType(entry, "a layer name or number", ctx);
        }
    }
    // Assigned only after the whole list is read, so out never holds a half-built mask.
    out = mask;
}

}  // namespace fg
