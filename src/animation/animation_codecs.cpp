/*
 * Turns the editor-made animation records into objects and back. Each codec hands readPlainRecord
 * or writePlainRecord a list pairing JSON keys with struct members, so a key has to be spelled
 * alike in a type's read and write. Conditions, group entries and groups are filled in place,
 * while blocks and states are made anew on the heap. Handler references are read but not written,
 * so the JSON written for a block or an entry does not say who plays it.
 */
#include "animation/animation_codecs.h"

#include "animation/plain_record_codec.h"

namespace {

// These texts repeat the keys by hand and nothing ties them to the member lists below: a key added
// to a read has to be added here too.
constexpr const char* kConditionShape = "a condition: {\"name\", \"value\"}";
constexpr const char* kBlockShape =
    "a block: {\"animation\", \"animationHandler\", \"playTillInterrupt\", \"interruptCondition\"}";
constexpr const char* kStateShape = "a state: {\"name\", \"playCondition\", \"blockExecutionOrder\"}";
constexpr const char* kEntryShape = "a group entry: {\"animationName\", \"animationHandler\"}";
constexpr const char* kGroupShape = "a group: {\"AnimationGroupName\", \"animations\"}";

// G is either group type. One template serves both because their two members have the same names;
// a group type with other names needs its own reader.
template <class G>
void readGroup(const fg::Json& v, G& out, fg::LoadContext& ctx) {
    readPlainRecord(v, out, ctx, kGroupShape, member("AnimationGroupName", &G::AnimationGroupName),
                    member("animations", &G::animations));
}

template <class G>
fg::Json writeGroup(const G& v) {
    return writePlainRecord(v, member("AnimationGroupName", &G::AnimationGroupName), member("animations", &G::animations));
}

}  // namespace

namespace fg {

void FieldCodec<ConditionNameValuePair>::read(const Json& v, ConditionNameValuePair& out, LoadContext& ctx) {
    readPlainRecord(v, out, ctx, kConditionShape, member("name", &ConditionNameValuePair::name),
                    member("value", &ConditionNameValuePair::value));
}

Json FieldCodec<ConditionNameValuePair>::write(const ConditionNameValuePair& v) {
    return writePlainRecord(v, member("name", &ConditionNameValuePair::name), member("value", &ConditionNameValuePair::value));
}

// Blocks and states live on the heap: override copies share the same block objects, and
// the handler references of a block are filled in once every object of the file exists.
void FieldCodec<std::shared_ptr<AnimationStateBlock>>::read(const Json& v, std::shared_ptr<AnimationStateBlock>& out,
                                                            LoadContext& ctx) {
    // Made before the fields are read, as they are filled through *out. Whoever still holds the
    // block that out pointed to before keeps it unchanged.
    out = std::make_shared<AnimationStateBlock>();
    readPlainRecord(v, *out, ctx, kBlockShape, member("animation", &AnimationStateBlock::animation),
                    member("animationHandler", &AnimationStateBlock::animationHandler),
                    member("playTillInterrupt", &AnimationStateBlock::playTillInterrupt),
                    member("interruptCondition", &AnimationStateBlock::interruptCondition));
}

Json FieldCodec<std::shared_ptr<AnimationStateBlock>>::write(const std::shared_ptr<AnimationStateBlock>& v) {
    // An empty slot in a state's list is written as null instead of being dereferenced.
    if (!v) return nullptr;
    // animationHandler is left out, whether it came from content or was filled in by
    // AnimationState::Start with the master's default. The countdown in timeTillComplete is
    // run-time state and is not written either.
    return writePlainRecord(*v, member("animation", &AnimationStateBlock::animation),
                            member("playTillInterrupt", &AnimationStateBlock::playTillInterrupt),
                            member("interruptCondition", &AnimationStateBlock::interruptCondition));
}

void FieldCodec<std::shared_ptr<AnimationState>>::read(const Json& v, std::shared_ptr<AnimationState>& out,
                                                       LoadContext& ctx) {
    // A new state has no master yet. Start has to run before Update, which marks a state without a
    // master complete and plays nothing.
    out = std::make_shared<AnimationState>();
    readPlainRecord(v, *out, ctx, kStateShape, member("name", &AnimationState::name),
                    member("playCondition", &AnimationState::playCondition),
                    member("blockExecutionOrder", &AnimationState::blockExecutionOrder));
}

Json FieldCodec<std::shared_ptr<AnimationState>>::write(const std::shared_ptr<AnimationState>& v) {
    if (!v) return nullptr;
    return writePlainRecord(*v, member("name", &AnimationState::name), member("playCondition", &AnimationState::playCondition),
                            member("blockExecutionOrder", &AnimationState::blockExecutionOrder));
}

void FieldCodec<AnimationGroupEntry>::read(const Json& v, AnimationGroupEntry& out, LoadContext& ctx) {
    readPlainRecord(v, out, ctx, kEntryShape, member("animationName", &AnimationGroupEntry::animationName),
                    member("animationHandler", &AnimationGroupEntry::animationHandler));
}

// Writes the name alone: {"animationName": "Hop"} comes out the same whichever handler the entry
// is on.
Json FieldCodec<AnimationGroupEntry>::write(const AnimationGroupEntry& v) {
    return writePlainRecord(v, member("animationName", &AnimationGroupEntry::animationName));
}

void FieldCodec<ConcurrentAnimationGroup>::read(const Json& v, ConcurrentAnimationGroup& out, LoadContext& ctx) {
    readGroup(v, out, ctx);
}
Json FieldCodec<ConcurrentAnimationGroup>::write(const ConcurrentAnimationGroup& v) { return writeGroup(v); }

// Both group kinds have the same JSON, which does not say which kind it is; the type of the field
// being read decides.
void FieldCodec<SequentialAnimationGroup>::read(const Json& v, SequentialAnimationGroup& out, LoadContext& ctx) {
    readGroup(v, out, ctx);
}
Json FieldCodec<SequentialAnimationGroup>::write(const SequentialAnimationGroup& v) { return writeGroup(v); }

}  // namespace fg
