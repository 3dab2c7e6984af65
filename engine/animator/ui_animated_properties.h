// The user-interface properties clips can animate: the colour channels of
// every drawn element ("Image.color.a", "Text.color.r"), an image's fill
// ("Image.fillAmount"), a canvas group's alpha ("CanvasGroup.alpha") and a
// rect's anchored position and size delta ("RectTransform.anchoredPosition.x",
// "RectTransform.sizeDelta.y"). Registered by InstallAnimator.
#pragma once

namespace engine {

/// Adds the UI properties to AnimatedPropertyRegistry (idempotent).
void RegisterUiAnimatedProperties();

}  // namespace engine
