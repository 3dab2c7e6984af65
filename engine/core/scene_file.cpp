// Builds objects from JSON object definitions (see scene_file.h).
#include "engine/core/scene_file.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/asset_database.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using nlohmann::json;

/// One pending field load: run after every object of the file exists, so that
/// references to objects defined later resolve.
struct PendingFields {
  // Held as a Ref so that LoadPendingFields can skip a component that no longer exists when its
  // turn comes.
  Ref<Component> component;
  // Points into the caller's JSON document instead of copying it, so the document must stay alive
  // and unchanged until LoadPendingFields has run. BuildTemplate and BuildScene both run it before
  // they return.
  const json* fields;
  std::string objectName;
};

// Builds one file in two steps: Build creates the object tree depth first and queues each
// component's definition in `pending`, then LoadPendingFields fills the fields. Use a fresh
// Builder per file, because `ids` and `errors` belong to that file. It is created by aggregate
// initialisation, so the order of the members matters to both callers.
struct Builder {
  World& world;
  std::string file;
  bool isTemplate;
  // Filled by ApplyCommon and read by the findObject callback. When two objects use the same id,
  // the one built later wins.
  std::unordered_map<std::string, Ref<GameObject>> ids;
  std::vector<PendingFields> pending;
  int errors = 0;

  void Error(const std::string& object, const std::string& what) {
    ++errors;
    Log::Error("Load error in " + file + ": object '" + object + "': " + what);
  }

  // True only when the key is present and decodes. An absent key is no error, and because callers
  // use `out` only on true, the object keeps the value it had.
  bool ReadVec3(const json& def, const char* key, Vector3& out, const std::string& object) {
    if (!def.contains(key)) return false;
    LoadContext ctx;
    ctx.file = file;
    ctx.object = object;
    ctx.field = key;
    if (FieldCodec<Vector3>::Load(def[key], out, ctx)) return true;
    ++errors;
    return false;
  }

  // Serves new objects and template instances alike: a key that is absent or has the wrong type
  // leaves the current value alone, so an instance keeps what its template gave it.
  void ApplyCommon(GameObject* o, const json& def) {
    const std::string& n = o->name();
    if (def.contains("name")) {
      if (def["name"].is_string()) o->SetName(def["name"].get<std::string>());
      else Error(n, "\"name\" must be a string");
    }
    if (def.contains("tag")) {
      if (def["tag"].is_string()) o->SetTag(def["tag"].get<std::string>());
      else Error(n, "\"tag\" must be a string");
    }
    if (def.contains("layer")) {
      // The type test comes first because get<int>() throws on a string. 0 and 31 pass, while 32,
      // -1 and 8.0 (a float in JSON) are reported and leave the layer unchanged.
      if (def["layer"].is_number_integer() && def["layer"].get<int>() >= 0 && def["layer"].get<int>() <= 31)
        o->SetLayer(def["layer"].get<int>());
      else Error(n, "\"layer\" must be an integer in 0..31");
    }
    Vector3 v;
    // The three reads are independent, so a malformed rotation is counted while position and scale
    // still apply.
    if (ReadVec3(def, "position", v, n)) o->transform().SetLocalPosition(v);
    if (ReadVec3(def, "rotation", v, n)) o->transform().SetLocalEulerAngles(v);
    if (ReadVec3(def, "scale", v, n)) o->transform().SetLocalScale(v);
    if (def.contains("active")) {
      if (def["active"].is_boolean()) o->SetActive(def["active"].get<bool>());
      else Error(n, "\"active\" must be true or false");
    }
    if (def.contains("id")) {
      if (def["id"].is_string()) ids[def["id"].get<std::string>()] = Ref<GameObject>(o);
      else Error(n, "\"id\" must be a string");
    }
  }

  // A bad entry is reported and skipped, and the rest of the list is still added.
  void AddComponents(GameObject* o, const json& list) {
    if (!list.is_array()) {
      Error(o->name(), "\"components\" must be an array");
      return;
    }
    for (const json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error(o->name(), "a component needs a \"type\"");
        continue;
      }
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      // A name registered for another kind of type, or for one without a create function, is
      // treated like a name that is not registered.
      if (!type || type->kind != TypeKind::Component || !type->createComponent) {
        Error(o->name(), "unknown component class \"" + typeName + "\"");
        continue;
      }
      Component* comp = world.NewComponent(o, *type);
      if (!comp) continue;
      if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      // The address of `c` stays valid because `list` is a reference into the const document, not
      // a local copy.
      pending.push_back({Ref<Component>(comp), &c, o->name()});
    }
  }

  // Unlike AddComponents, this first looks for a component of the type on the target and creates
  // one only if there is none. Either way the fields are queued, so they load after the template's
  // values are in place.
  void OverrideComponents(GameObject* instance, const json& list) {
    if (!list.is_array()) {
      Error(instance->name(), "\"components\" must be an array");
      return;
    }
    for (const json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error(instance->name(), "a component override needs a \"type\"");
        continue;
      }
      GameObject* target = instance;
      if (c.contains("path") && c["path"].is_string()) {
        // The path starts below the instance and leaves out its own name: "body/wheel" means child
        // "body", then its child "wheel". Without a path the instance itself is the target.
        Transform* t = instance->transform().Find(c["path"].get<std::string>());
        if (!t) {
          Error(instance->name(), "no child \"" + c["path"].get<std::string>() + "\" in the template instance");
          continue;
        }
        target = t->gameObject();
      }
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      // An unregistered type leaves `comp` null and so ends in the "unknown component class" error
      // below.
      Component* comp = type ? target->GetComponent(*type) : nullptr;
      if (!comp) {
        // Not on the template: add it, as a plain definition would.
        if (type && type->createComponent) comp = world.NewComponent(target, *type);
        if (!comp) {
          Error(instance->name(), "unknown component class \"" + typeName + "\"");
          continue;
        }
      }
      if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      pending.push_back({Ref<Component>(comp), &c, target->name()});
    }
  }

  // Returns null only if this definition is not an object or its template is invalid or missing. A
  // rejected child is reported and left out, while its parent and siblings are kept.
  GameObject* Build(const json& def, GameObject* parent) {
    if (!def.is_object()) {
      Error(parent ? parent->name() : "(root)", "an object definition must be a JSON object");
      return nullptr;
    }
    GameObject* o = nullptr;
    if (def.contains("template")) {
      if (!def["template"].is_string()) {
        Error("(template instance)", "\"template\" must be a template name");
        return nullptr;
      }
      GameObject* t = AssetDatabase::LoadTemplate(def["template"].get<std::string>());
      if (!t) {
        Error("(template instance)", "missing template \"" + def["template"].get<std::string>() + "\"");
        return nullptr;
      }
      o = world.Instantiate(t, nullptr, true);
      o->SetName(t->name());  // an instance placed in a file keeps its template's name
      // Only the topmost object of a template file becomes a template root. A nested instance is
      // just linked to its parent, and a parentless instance in a scene needs neither call.
      if (parent) world.LinkChild(parent, o);
      else if (isTemplate) world.MakeTemplateRoot(o);  // a template made from another
      ApplyCommon(o, def);
      // Runs before "children" are built, so a "path" can reach the template's own children but
      // not those added by this definition.
      if (def.contains("components")) OverrideComponents(o, def["components"]);
    } else {
      // A "name" that is not a string falls back to "GameObject" here, and ApplyCommon then
      // reports it.
      o = world.NewObject(def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : "GameObject",
                          isTemplate && !parent);
      if (parent) world.LinkChild(parent, o);
      ApplyCommon(o, def);
      if (def.contains("components")) AddComponents(o, def["components"]);
    }
    // For a template instance these children are added to the ones it already has.
    if (def.contains("children")) {
      if (!def["children"].is_array()) Error(o->name(), "\"children\" must be an array");
      else
        for (const json& child : def["children"]) Build(child, o);
    }
    return o;
  }

  void LoadPendingFields() {
    LoadContext ctx;
    ctx.file = file;
    // Gives null for an id the file does not define and for an object that has since been
    // destroyed.
    ctx.findObject = [this](const std::string& id) -> GameObject* {
      auto it = ids.find(id);
      return it == ids.end() ? nullptr : it->second.Get();
    };
    for (auto& p : pending) {
      Component* c = p.component.Get();
      if (!c) continue;
      ctx.object = p.objectName;
      // One context serves the whole queue and its count keeps growing, so only the increase is
      // added: 2 before and 5 after adds 3.
      int before = ctx.errors;
      // The listed keys were already used while building and are not component fields.
      LoadFields(c->GetType(), static_cast<void*>(c), *p.fields, ctx, {"type", "enabled", "path"});
      errors += ctx.errors - before;
    }
  }
};

}  // namespace

// Null means the root definition itself was rejected. Problems in children, components or fields
// still yield the tree that could be built. No activation step follows, unlike in BuildScene.
GameObject* SceneFile::BuildTemplate(const json& def, const std::string& file) {
  World& world = World::Get();
  Builder b{world, file, true, {}, {}, 0};
  world.BeginBuild();
  GameObject* root = b.Build(def, nullptr);
  b.LoadPendingFields();
  world.EndBuild();
  return root;
}

// False only when the document lacks an "objects" array, and then `roots` is left untouched.
// Rejected definitions inside the array are skipped and the result is still true, so `roots` can
// be shorter than "objects".
bool SceneFile::BuildScene(const json& doc, const std::string& file, std::vector<GameObject*>* roots) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error("Load error in " + file + ": a scene needs an \"objects\" array");
    return false;
  }
  World& world = World::Get();
  Builder b{world, file, false, {}, {}, 0};
  std::vector<GameObject*> built;
  world.BeginBuild();
  for (const json& def : doc["objects"])
    if (GameObject* o = b.Build(def, nullptr)) built.push_back(o);
  b.LoadPendingFields();
  world.EndBuild();
  // Every object exists and every field is set: now Awake and OnEnable, in
  // execution order, then scene order.
  std::vector<Component*> comps;
  for (GameObject* o : built) {
    world.RefreshActive(o);
    o->GetComponentsInChildren<Component>(comps, false);
  }
  world.ActivateComponents(comps);
  if (roots) *roots = built;
  return true;
}

}  // namespace engine
