// TweenCaseTextColor: animates the colour of a plain label.
#pragma once

#include "engine/ui/text.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTextColor : public TweenCaseFunction<engine::ui::Text, engine::Color> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTextColor(engine::ui::Text* tweenObject, const engine::Color& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Color& value);
};
