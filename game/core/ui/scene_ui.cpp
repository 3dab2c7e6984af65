// SceneUi: named-object lookups over the engine's UI toolkit and animator.
#include "game/core/ui/scene_ui.h"

#include <string>

#include "engine/animator/animator.h"
#include "engine/core/asset_database.h"
#include "engine/render/render.h"

using namespace engine;

namespace {

/// The folder of the sprite resources, under the asset folder.
constexpr std::string_view kSpriteFolder = "sprites/";

/// The state every panel of the game scene pops in with.
constexpr std::string_view kPopInState = "NoMoney";

void SetScale(std::string_view name, float s) {
  if (GameObject* o = GameObject::Find(name)) o->transform().SetLocalScale(Vector3(s, s, s));
}

}  // namespace

void SceneUi::Show(std::string_view name) { SetScale(name, 1.0f); }
void SceneUi::Hide(std::string_view name) { SetScale(name, 0.0f); }

Sprite* SceneUi::SpriteResource(std::string_view name) {
  std::string path(kSpriteFolder);
  path += name;
  return AssetDatabase::Load<Sprite>(path);
}

void SceneUi::PopIn(Animator* panel) {
  if (!panel) return;
  panel->SetEnabled(true);
  panel->SetSpeed(1.0f);
  panel->Play(kPopInState);
}

void SceneUi::Close(Animator* panel) {
  if (!panel) return;
  panel->SetSpeed(-1.0f);
  panel->Play(0);
}

