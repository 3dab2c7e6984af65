// SceneUi: named-object operations over the user-interface stand-ins.
#include "game/core/ui/scene_ui.h"

#include "engine/core/game_object.h"
#include "game/core/ui/ui_animator.h"
#include "game/core/ui/ui_image.h"
#include "game/core/ui/ui_text.h"

using namespace engine;

namespace {

void SetScale(std::string_view name, float s) {
  if (GameObject* o = GameObject::Find(name)) o->transform().SetLocalScale(Vector3(s, s, s));
}

UiAnimator* AnimatorOf(std::string_view name) {
  GameObject* o = GameObject::Find(name);
  return o ? o->GetComponent<UiAnimator>() : nullptr;
}

}  // namespace

void SceneUi::Show(std::string_view name) { SetScale(name, 1.0f); }
void SceneUi::Hide(std::string_view name) { SetScale(name, 0.0f); }

void SceneUi::SetText(std::string_view name, std::string_view text) { SetText(GameObject::Find(name), text); }

void SceneUi::SetText(GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<UiText>()) label->text = text;
}

std::string SceneUi::GetText(std::string_view name) { return GetText(GameObject::Find(name)); }

std::string SceneUi::GetText(const GameObject* object) {
  if (!object) return {};
  const auto* label = object->GetComponent<UiText>();
  return label ? label->text : std::string();
}

void SceneUi::SetSprite(std::string_view name, std::string_view sprite) {
  GameObject* o = GameObject::Find(name);
  if (!o) return;
  if (auto* image = o->GetComponent<UiImage>()) image->sprite = sprite;
}

void SceneUi::PopIn(std::string_view name) {
  UiAnimator* a = AnimatorOf(name);
  if (!a) return;
  a->SetEnabled(true);
  a->speed = 1.0f;
  a->Play("NoMoney");
}

void SceneUi::RunBackwards(std::string_view name) {
  UiAnimator* a = AnimatorOf(name);
  if (!a) return;
  a->speed = -1.0f;
  a->PlayCurrent();
}

void SceneUi::PlayState(GameObject* object, std::string_view state) {
  if (!object) return;
  UiAnimator* a = object->GetComponent<UiAnimator>();
  if (!a) return;
  a->SetEnabled(true);
  a->Play(state);
}

std::string SceneUi::Localise(std::string_view /*table*/, std::string_view key) { return std::string(key); }
