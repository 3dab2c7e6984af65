// AssetDatabase: loads the game's data files by name. A name is a path under
// the asset folder without its extension ("levels/level_database"). JSON
// files hold data assets ({"type": ClassName, fields...}), templates (one
// object definition) and scenes ({"objects": [...]}); other modules register
// loaders for their file kinds (images, sounds). Assets and templates are
// loaded once and shared; a missing name logs an error and gives null.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Asset;
class GameObject;
struct LoadContext;

class AssetDatabase {
 public:
  using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

  /// The folder all names are relative to.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  /// The asset called `name`, loaded on first use; null (with an error) when missing or broken.
  static Asset* LoadAsset(std::string_view name);
  template <class T>
  static T* Load(std::string_view name) {
    return dynamic_cast<T*>(LoadAsset(name));
  }
  /// The same without the error line when missing.
  static Asset* TryLoadAsset(std::string_view name);
  /// The template called `name` (its root object), loaded on first use.
  static GameObject* LoadTemplate(std::string_view name);
  /// Adds an asset made by code under a name (tests, generated data).
  static Asset* Add(std::string name, std::unique_ptr<Asset> asset);
  /// Registers a loader for files with `extension` (".png").
  static void RegisterLoader(std::string extension, Loader loader);
  /// Reads a JSON file under the root; false (with an error) when missing or malformed.
  static bool ReadJson(std::string_view name, nlohmann::json& out);
  /// Builds an anonymous asset from an inline {"type": ...} object in another file.
  static Asset* CreateInline(const nlohmann::json& json, LoadContext& ctx);
  /// Forgets every loaded asset and template (tests).
  static void UnloadAll();
};

}  // namespace engine
