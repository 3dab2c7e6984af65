// Graphic base; see graphic.h.
#include "engine/ui/graphic.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Ties an element to its surroundings: the rect comes from its RectTransform, the canvas from the
// nearest holder up the parent chain, and enabling it under no canvas registers it with the
// current UiSystem.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color_);
  t.Field("raycastTarget", &Graphic::raycastTarget_);
  t.Method("SetAlpha", &Graphic::SetAlpha);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::LocalRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

Canvas* Graphic::canvas() const {
  // Starts at the element's own transform, so a canvas on the same object wins over one on a
  // parent.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

bool Graphic::HitTest(Vector2 localPoint) const { return LocalRect().Contains(localPoint); }

void Graphic::OnEnable() {
  if (!canvas())
    if (UiSystem* ui = UiSystem::Current()) ui->AddFreeGraphic(this);
}

void Graphic::OnDisable() {
  // Removal does not look at canvas(), whose answer may have changed since OnEnable.
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveFreeGraphic(this);
}

}  // namespace engine::ui
