// Shared parts of the field codecs: errors, numbers, and reference lookups.
#include "engine/core/field_codec.h"

#include <cstdio>

#include "engine/core/asset.h"
#include "engine/core/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Turns JSON values into field values and reports bad data through LoadContext, which holds the
// place in the file for the message. LoadFields walks the keys of one object and passes each value
// to the loader of its FieldInfo; the codecs use the detail helpers for number arrays, object
// references and asset references. A bad field is logged and counted, and LoadFields goes on with
// the next key, so one load can report several faults.
void LoadContext::Error(std::string_view what) {
  ++errors;
  Log::Error("Load error in " + file + ": object '" + object + "', field '" + field + "': " + std::string(what));
}

namespace detail {

// Elements are stored as they are checked, so [1, "a", 3] sets out[0] to 1 before it fails.
// Elements past the end of a shorter array keep the caller's values; out needs room for maxCount
// floats.
bool LoadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, LoadContext& ctx) {
  if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > maxCount) {
    ctx.Error("expected an array of " + std::to_string(minCount) + " numbers");
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      ctx.Error("expected numbers in the array");
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

// The flag ok tells the two null results apart: JSON null is a valid empty reference and leaves it
// true, while an unknown id or template sets it to false.
GameObject* ResolveObjectRef(const nlohmann::json& v, LoadContext& ctx, bool& ok) {
  ok = true;
  if (v.is_null()) return nullptr;
  if (v.is_string()) {
    // Calling an empty std::function throws, so an unset findObject counts as an unknown id.
    GameObject* o = ctx.findObject ? ctx.findObject(v.get<std::string>()) : nullptr;
    if (!o) {
      ctx.Error("no object with id \"" + v.get<std::string>() + "\" in this file");
      ok = false;
    }
    return o;
  }
  if (v.is_object() && v.contains("template") && v["template"].is_string()) {
    GameObject* t = AssetDatabase::LoadTemplate(v["template"].get<std::string>());
    if (!t) {
      ctx.Error("missing template \"" + v["template"].get<std::string>() + "\"");
      ok = false;
    }
    return t;
  }
  ctx.Error("expected an object id or {\"template\": name}");
  ok = false;
  return nullptr;
}

// The first match in component order wins. The object must not be null; the type test comes in as
// a function pointer, so this needs no template.
Component* FindComponent(GameObject* object, bool (*isA)(Component*)) {
  for (const auto& c : object->components())
    if (isA(c.get())) return c.get();
  return nullptr;
}

Asset* ResolveAssetRef(const nlohmann::json& v, LoadContext& ctx, bool& ok) {
  ok = true;
  if (v.is_null()) return nullptr;
  if (v.is_string()) {
    Asset* a = AssetDatabase::LoadAsset(v.get<std::string>());
    if (!a) {
      ctx.Error("missing asset \"" + v.get<std::string>() + "\"");
      ok = false;
    }
    return a;
  }
  if (v.is_object()) {
    Asset* a = AssetDatabase::CreateInline(v, ctx);
    ok = a != nullptr;
    return a;
  }
  ctx.Error("expected an asset name or an inline asset object");
  ok = false;
  return nullptr;
}

ObjectId IdOf(GameObject* object) { return object->GetInstanceId(); }
ObjectId IdOf(Component* component) { return component->GetInstanceId(); }

}  // namespace detail

bool FieldCodec<Color>::Load(const nlohmann::json& v, Color& out, LoadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool good = false;
    // The length picks the format, and a keeps 255 in the short form: "#FF8000" gives 255, 128, 0,
    // 255.
    if (s.size() == 7 && s[0] == '#') good = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
    else if (s.size() == 9 && s[0] == '#') good = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
    if (!good) {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return false;
    }
    out = Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                           static_cast<uint8_t>(a));
    return true;
  }
  // Alpha starts at 1, so a three-number colour is opaque.
  float c[4] = {0, 0, 0, 1};
  if (!detail::LoadFloats(v, c, 3, 4, ctx)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool LoadFields(const TypeInfo& type, void* self, const nlohmann::json& json, LoadContext& ctx,
                std::initializer_list<std::string_view> skip) {
  if (!json.is_object()) {
    ctx.field = "";
    ctx.Error("expected an object of fields for " + type.name);
    return false;
  }
  bool ok = true;
  for (auto it = json.begin(); it != json.end(); ++it) {
    bool skipped = false;
    // Skipped keys are not looked up, so they are never reported as unknown.
    for (std::string_view s : skip) skipped = skipped || it.key() == s;
    if (skipped) continue;
    ctx.field = it.key();
    const FieldInfo* f = type.FindField(it.key());
    if (!f) {
      ctx.Error("unknown field of " + type.name);
      ok = false;
      continue;
    }
    // The load stands left of && so that it still runs after an earlier field has failed.
    ok = f->load(self, it.value(), ctx) && ok;
  }
  // The field is emptied, not restored; a caller that needs its own value afterwards must save it.
  ctx.field.clear();
  return ok;
}

}  // namespace engine
