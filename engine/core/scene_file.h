// Building objects from object definitions in JSON, shared by templates and
// scenes. An object definition:
//   {"name": "Car", "id": "car1", "tag": "Untagged", "layer": 8, "active": true,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "enabled": true, <fields>...}],
//    "children": [<object definitions>]}
// or a template instance, which may override the same keys and the fields of
// the instance's components ({"type": T, "path": "child/name", <fields>}):
//   {"template": "templates/car_1x2", "name": "Car", "position": [...], ...}
// "id" names an object for references from fields in the same file.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class SceneFile {
 public:
  /// Builds a template (objects that never get callbacks); null on a broken file.
  static GameObject* BuildTemplate(const nlohmann::json& def, const std::string& file);
  /// Builds the objects of a scene document into the current scene and runs
  /// their Awake/OnEnable. Returns false when the document is malformed.
  static bool BuildScene(const nlohmann::json& doc, const std::string& file, std::vector<GameObject*>* roots = nullptr);
};

}  // namespace engine
