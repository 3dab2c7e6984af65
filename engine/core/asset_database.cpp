// AssetDatabase: file lookup, caches and loaders.
#include "engine/core/asset_database.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"

namespace engine {
namespace {

// Finds data files by name, builds assets and templates from them and keeps the results in one
// process-wide state. TryLoadAsset looks in the cache, then for a JSON file, then asks the
// registered loaders; LoadAsset adds an error line to a null result. The state owns the assets, so
// callers get plain pointers that hold until UnloadAll or until Add replaces the name. Templates
// are held through Ref and may have to be built again.
struct State {
  std::filesystem::path root;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
  std::vector<std::unique_ptr<Asset>> inlineAssets;
  std::unordered_map<std::string, Ref<GameObject>> templates;
  std::vector<std::pair<std::string, AssetDatabase::Loader>> loaders;
  std::vector<std::string> loading;  // names being loaded, to catch cycles
};

State& S() {
  static State s = [] {
    State st;
    // Runs once, on first use of the state: the environment wins over the compiled-in folder, and
    // later changes to the variable have no effect. SetRoot can still replace the result.
    if (const char* env = std::getenv("CARPARK_ASSET_DIR")) st.root = env;
#ifdef CARPARK_ASSET_DIR
    else st.root = CARPARK_ASSET_DIR;
#else
    else st.root = "assets";
#endif
    return st;
  }();
  return s;
}

// Refuses "..", a leading slash and backslashes wherever they would matter to a path. The test for
// ".." is plain text search, so a name like "a..b" is refused too.
bool SafeName(std::string_view name) {
  // Names come from data files: keep them inside the asset folder.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  return name.find('\\') == std::string_view::npos;
}

std::unique_ptr<Asset> BuildAsset(const nlohmann::json& json, const std::string& file, const std::string& name) {
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
    Log::Error("Load error in " + file + ": a data asset needs a \"type\"");
    return nullptr;
  }
  std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type || type->kind != TypeKind::Asset || !type->createAsset) {
    Log::Error("Load error in " + file + ": unknown asset class \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<Asset> asset(type->createAsset());
  // The name is set before the fields load so that the load context can carry it. A "name" in the
  // JSON overrides the one derived from the file.
  asset->SetName(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : name);
  LoadContext ctx;
  ctx.file = file;
  ctx.object = asset->name();
  LoadFields(*type, static_cast<void*>(asset.get()), json, ctx, {"type", "name"});
  // Runs after LoadFields because OnLoaded may rely on the field values.
  asset->OnLoaded();
  return asset;
}

}  // namespace

void AssetDatabase::SetRoot(std::filesystem::path root) { S().root = std::move(root); }
const std::filesystem::path& AssetDatabase::Root() { return S().root; }

bool AssetDatabase::ReadJson(std::string_view name, nlohmann::json& out) {
  if (!SafeName(name)) {
    Log::Error("Asset name \"" + std::string(name) + "\" is not a path inside the asset folder");
    return false;
  }
  std::filesystem::path path = S().root / (std::string(name) + ".json");
  std::ifstream in(path);
  if (!in) {
    Log::Error("Asset file not found: " + path.string());
    return false;
  }
  // The arguments turn exceptions off and allow comments in the JSON; malformed text therefore
  // yields a discarded value, tested below, instead of a throw.
  out = nlohmann::json::parse(in, nullptr, false, true);
  if (out.is_discarded()) {
    Log::Error("Asset file is not valid JSON: " + path.string());
    return false;
  }
  return true;
}

Asset* AssetDatabase::TryLoadAsset(std::string_view name) {
  State& s = S();
  std::string key(name);
  if (auto it = s.assets.find(key); it != s.assets.end()) return it->second.get();
  if (!SafeName(name)) return nullptr;
  // Loading can nest when a field names another asset. If A loads B and B asks for A, A is not
  // cached yet but is on this list, so the inner request gets null instead of recursing forever.
  for (const std::string& n : s.loading)
    if (n == key) {
      Log::Error("Asset \"" + key + "\" refers to itself");
      return nullptr;
    }
  std::unique_ptr<Asset> asset;
  std::filesystem::path json = s.root / (key + ".json");
  // A JSON file takes precedence over files of the same name with a registered extension.
  if (std::filesystem::exists(json)) {
    nlohmann::json doc;
    if (!ReadJson(key, doc)) return nullptr;
    // Must be paired with the pop below; a name left on the list would make later loads of it look
    // like a cycle.
    s.loading.push_back(key);
    asset = BuildAsset(doc, json.string(), std::filesystem::path(key).filename().string());
    s.loading.pop_back();
  } else {
    for (auto& [ext, loader] : s.loaders) {
      std::filesystem::path file = s.root / (key + ext);
      if (!std::filesystem::exists(file)) continue;
      asset = loader(file);
      if (asset) asset->SetName(std::filesystem::path(key).filename().string());
      // The first extension whose file exists settles the matter, even if its loader returned
      // null; registration order is thus the priority.
      break;
    }
  }
  // Failures are not cached, so the next request tries the files again.
  if (!asset) return nullptr;
  Asset* raw = asset.get();
  // The map owns the asset on the heap, so the raw pointer stays valid when the map grows.
  s.assets[key] = std::move(asset);
  return raw;
}

Asset* AssetDatabase::LoadAsset(std::string_view name) {
  Asset* a = TryLoadAsset(name);
  if (!a) Log::Error("Asset not found or unreadable: \"" + std::string(name) + "\"");
  return a;
}

GameObject* AssetDatabase::LoadTemplate(std::string_view name) {
  State& s = S();
  std::string key(name);
  // The cached Ref can come up empty once the object has been destroyed; the template is then
  // rebuilt from its file.
  if (auto it = s.templates.find(key); it != s.templates.end())
    if (GameObject* t = it->second.Get()) return t;
  nlohmann::json doc;
  if (!ReadJson(key, doc)) return nullptr;
  GameObject* t = SceneFile::BuildTemplate(doc, (s.root / (key + ".json")).string());
  if (t) s.templates[key] = Ref<GameObject>(t);
  return t;
}

Asset* AssetDatabase::Add(std::string name, std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  // An asset without a name takes the last part of its key: "levels/level_database" gives
  // "level_database".
  if (raw->name().empty()) raw->SetName(std::filesystem::path(name).filename().string());
  S().assets[std::move(name)] = std::move(asset);
  return raw;
}

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) {
  for (auto& [ext, l] : S().loaders)
    if (ext == extension) {
      l = std::move(loader);
      return;
    }
  S().loaders.emplace_back(std::move(extension), std::move(loader));
}

Asset* AssetDatabase::CreateInline(const nlohmann::json& json, LoadContext& ctx) {
  std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : ctx.object;
  std::string field = ctx.field;
  auto asset = BuildAsset(json, ctx.file + " (" + field + ")", name);
  if (!asset) {
    ctx.Error("broken inline asset");
    return nullptr;
  }
  Asset* raw = asset.get();
  // Inline assets have no key and are never shared: each call builds a new one, kept until
  // UnloadAll.
  S().inlineAssets.push_back(std::move(asset));
  return raw;
}

void AssetDatabase::UnloadAll() {
  State& s = S();
  s.assets.clear();
  s.inlineAssets.clear();
  // Templates are objects held by reference, so clearing the map would not destroy them. The root
  // and the registered loaders are kept.
  for (auto& [name, ref] : s.templates)
    if (GameObject* t = ref.Get()) Object::DestroyImmediate(t);
  s.templates.clear();
}

}  // namespace engine
