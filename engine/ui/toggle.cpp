// Sprite toggle; see toggle.h.
#include "engine/ui/toggle.h"

#include "engine/core/field_codec.h"
#include "engine/input/pointer_event_data.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace engine::ui {

// Keeps an on/off state and shows it by swapping an image's sprite. Clicks go through Submit to
// SetIsOn, which stores and shows the state before notifying; Awake and the setters refresh the
// sprite without notifying.
void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>();
  t.Field("isOn", &Toggle::isOn_);
  t.Field("image", &Toggle::image_);
  t.Field("onSprite", &Toggle::onSprite_);
  t.Field("offSprite", &Toggle::offSprite_);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("Submit", &Toggle::Submit);
}

Image* Toggle::image() const {
  // An image set explicitly wins; the fallback is null when the target graphic is not an Image.
  if (Image* i = image_.Get()) return i;
  return dynamic_cast<Image*>(targetGraphic());
}

void Toggle::SetImage(Image* image) {
  image_ = image;
  ShowState();
}

void Toggle::SetSprites(Sprite* on, Sprite* off) {
  onSprite_ = on;
  offSprite_ = off;
  ShowState();
}

void Toggle::ShowState() const {
  Image* img = image();
  Sprite* s = isOn_ ? onSprite_ : offSprite_;
  // A state without a sprite leaves the image as it was.
  if (img && s) img->SetSprite(s);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowState();
}

void Toggle::SetIsOn(bool value) {
  // Setting the current value again raises no event.
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

bool Toggle::Submit() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
  if (event.button != 0) return;
  Submit();
}

}  // namespace engine::ui
