/*
 * Declares the FieldCodec specialisations that carry the animation records between JSON and C++.
 * Code that reads or writes these types through FieldCodec has to include this header first,
 * because a specialisation must be declared before its first use. The definitions are in the .cpp
 * file, next to the key lists they share.
 */
#pragma once
// How the animation code's editor-made records read from content:
//   condition:  {"name": "IsWalking", "value": true}
//   block:      {"animation": "animations/player/walk", "animationHandler": "Boat/Player",
//                "playTillInterrupt": true, "interruptCondition": {...}}
//   state:      {"name": "Walk", "playCondition": {...}, "blockExecutionOrder": [blocks]}
//   group:      {"AnimationGroupName": "Hop", "animations": [{"animationName", "animationHandler"}]}
#include "animation/animation_handler.h"
#include "animation/animation_state.h"
#include "animation/concurrent_animation_handler.h"
#include "animation/sequential_animation_handler.h"
#include "platform/content.h"

#include <memory>

template <>
struct fg::FieldCodec<ConditionNameValuePair> {
    static void read(const Json& v, ConditionNameValuePair& out, LoadContext& ctx);
    static Json write(const ConditionNameValuePair& v);
};

// Specialised on the shared_ptr, not on the block, so that read can allocate the object and write
// can turn a null pointer into null.
template <>
struct fg::FieldCodec<std::shared_ptr<AnimationStateBlock>> {
    static void read(const Json& v, std::shared_ptr<AnimationStateBlock>& out, LoadContext& ctx);
    static Json write(const std::shared_ptr<AnimationStateBlock>& v);
};

// Reading makes a new state each time; its run-time fields start at their defaults and are not
// part of the JSON.
template <>
struct fg::FieldCodec<std::shared_ptr<AnimationState>> {
    static void read(const Json& v, std::shared_ptr<AnimationState>& out, LoadContext& ctx);
    static Json write(const std::shared_ptr<AnimationState>& v);
};

template <>
struct fg::FieldCodec<AnimationGroupEntry> {
    static void read(const Json& v, AnimationGroupEntry& out, LoadContext& ctx);
    static Json write(const AnimationGroupEntry& v);
};

template <>
struct fg::FieldCodec<ConcurrentAnimationGroup> {
    static void read(const Json& v, ConcurrentAnimationGroup& out, LoadContext& ctx);
    static Json write(const ConcurrentAnimationGroup& v);
};

template <>
struct fg::FieldCodec<SequentialAnimationGroup> {
    static void read(const Json& v, SequentialAnimationGroup& out, LoadContext& ctx);
    static Json write(const SequentialAnimationGroup& v);
};
