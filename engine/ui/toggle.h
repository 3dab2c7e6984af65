// Toggle: an on/off control drawn with one sprite per state (sound on/off,
// vibration on/off). A tap or Submit flips it while it can be used;
// onValueChanged carries the new state. SetIsOn from code also notifies;
// SetIsOnWithoutNotify does not.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Image;

class Toggle : public Selectable {
  ENGINE_OBJECT(Toggle)

 public:
  /// Raised with the new state whenever it changes (tap, Submit or SetIsOn).
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  /// Flips the toggle by code, as a tap would; false when it cannot be used now.
  bool Submit() override;

  /// The image whose sprite shows the state (the target graphic's image when unset).
  Image* image() const;
  void SetImage(Image* image);
  Sprite* onSprite() const { return onSprite_; }
  Sprite* offSprite() const { return offSprite_; }
  void SetSprites(Sprite* on, Sprite* off);

  /// Shows the loaded state.
  void Awake() override;
  void OnPointerClick(const PointerEventData& event) override;

  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  void ShowState() const;

  bool isOn_ = true;
  Ref<Image> image_;
  Sprite* onSprite_ = nullptr;
  Sprite* offSprite_ = nullptr;
};

}  // namespace engine::ui
