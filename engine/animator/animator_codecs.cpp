// Loading of curve keys, event arguments and parameter defaults.
#include "engine/animator/animator_codecs_internal.h"

namespace engine {
namespace {

// Turns JSON values into curve keys, event arguments and parameter defaults. A loader returns
// false on input it cannot take. ReadNumber serves the object form of a key: a missing optional
// number counts as success and leaves the target untouched, so the defaults set beforehand
// survive.
bool ReadNumber(const nlohmann::json& v, const char* key, float& out, bool required, LoadContext& ctx) {
  if (!v.contains(key)) {
    if (required) ctx.Error(std::string("a key needs a \"") + key + "\"");
    return !required;
  }
  if (!v[key].is_number()) {
    ctx.Error(std::string("\"") + key + "\" must be a number");
    return false;
  }
  out = v[key].get<float>();
  return true;
}

}  // namespace

bool FieldCodec<ClipKey>::Load(const nlohmann::json& v, ClipKey& out, LoadContext& ctx) {
  out = ClipKey{};
  if (v.is_array()) {
    float n[4] = {0, 0, 0, 0};
    // Three numbers are refused, as only the full set of four turns hasTangents on below.
    if (v.size() != 2 && v.size() != 4) {
      ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
      return false;
    }
    if (!detail::LoadFloats(v, n, 2, 4, ctx)) return false;
    out = ClipKey{n[0], n[1], n[2], n[3], v.size() == 4};
    return true;
  }
  if (!v.is_object()) {
    ctx.Error("a key is an array [time, value] or an object {\"time\", \"value\"}");
    return false;
  }
  bool ok = ReadNumber(v, "time", out.time, true, ctx) && ReadNumber(v, "value", out.value, true, ctx);
  const bool hasIn = v.contains("inTangent"), hasOut = v.contains("outTangent");
  // The read stands before "&& ok" so that a bad tangent is still reported when the time or value
  // has already failed.
  ok = ReadNumber(v, "inTangent", out.inTangent, false, ctx) && ok;
  ok = ReadNumber(v, "outTangent", out.outTangent, false, ctx) && ok;
  // One tangent given stands for both sides.
  if (hasIn && !hasOut) out.outTangent = out.inTangent;
  if (hasOut && !hasIn) out.inTangent = out.outTangent;
  out.hasTangents = hasIn || hasOut;
  return ok;
}

bool FieldCodec<ClipEventArgument>::Load(const nlohmann::json& v, ClipEventArgument& out, LoadContext& ctx) {
  // Integers are tested before numbers in general because is_number accepts them too: 3 is stored
  // as an int, 3.5 as a float.
  if (v.is_null()) out.value = std::monostate{};
  else if (v.is_boolean()) out.value = v.get<bool>();
  else if (v.is_number_integer()) out.value = v.get<int>();
  else if (v.is_number()) out.value = v.get<float>();
  else if (v.is_string()) out.value = v.get<std::string>();
  else {
    ctx.Error("an event argument is a bool, a number or a string");
    out.value = std::monostate{};
    return false;
  }
  return true;
}

bool FieldCodec<AnimatorParameterValue>::Load(const nlohmann::json& v, AnimatorParameterValue& out, LoadContext& ctx) {
  // True becomes 1 and false 0. The parameter's type is not known here, so rounding for the
  // whole-number types waits until AnimatorController::OnLoaded.
  if (v.is_boolean()) out.value = v.get<bool>() ? 1.0f : 0.0f;
  else if (v.is_number()) out.value = v.get<float>();
  else {
    ctx.Error("a parameter default is a bool or a number");
    out.value = 0.0f;
    return false;
  }
  return true;
}

}  // namespace engine
