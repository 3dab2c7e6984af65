// Data-file codecs of the animator's own field types (internal to the module):
// curve keys, event arguments and the names of the animator's enums.
#pragma once

#include "engine/animator/animation_clip.h"
#include "engine/animator/animator.h"
#include "engine/animator/animator_controller.h"
#include "engine/animator/clip_curve.h"
#include "engine/core/field_codec.h"

namespace engine {

template <>
struct EnumNames<ClipInterpolation> {
  static constexpr const char* const kNames[] = {"linear", "smooth", "constant"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 3;
};

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr const char* const kNames[] = {"Float", "Int", "Bool", "Trigger"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 4;
};

template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr const char* const kNames[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 6;
};

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr const char* const kNames[] = {"Normal", "UnscaledTime"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};

/// [time, value], [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"}.
template <>
struct FieldCodec<ClipKey> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, ClipKey& out, LoadContext& ctx);
};

/// A JSON scalar: true/false, an integer, a number or a string (null: no argument).
template <>
struct FieldCodec<ClipEventArgument> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, ClipEventArgument& out, LoadContext& ctx);
};

/// A parameter's default: a bool or a number.
template <>
struct FieldCodec<AnimatorParameterValue> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, AnimatorParameterValue& out, LoadContext& ctx);
};

}  // namespace engine
