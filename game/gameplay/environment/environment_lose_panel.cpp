// EnvironmentLosePanel: opening, layout and hiding of the world-space lose panel.
#include "game/gameplay/environment/environment_lose_panel.h"

#include <algorithm>

#include "engine/core/field_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/environment/panel_layout.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

namespace {

// Opens, lays out and hides the lose panel, with each delay and animation held in steps_ so that
// one StopAll ends them together. Show stops old steps, restores the canvas and pops the headline,
// but leaves the decline text hidden. ShowButtons has to follow Show, because the StopAll in Show
// would drop its delayed call. HideloseCanvas fades the group and deactivates the canvas when the
// fade completes, while Init copies the look of another panel.
constexpr float kFade = 0.5f;
constexpr float kPop = 1.0f;
constexpr float kDeclineDelay = 1.5f;

void SetCanvasActive(const Ref<ui::Canvas>& canvas, bool active) {
  if (ui::Canvas* c = canvas.Get()) c->gameObject()->SetActive(active);
}

}  // namespace

void EnvironmentLosePanel::Reflect(TypeBuilder<EnvironmentLosePanel>& t) {
  using L = EnvironmentLosePanel;
  t.Field("loseCanvas", &L::loseCanvas)
      .Field("loseCanvasGroup", &L::loseCanvasGroup)
      .Field("loseCanvasRect", &L::loseCanvasRect)
      .Field("perfectText", &L::perfectText)
      .Field("noThanksText", &L::noThanksText)
      .Field("isBouncingCoin", &L::isBouncingCoin);
}

void EnvironmentLosePanel::Show(const Level* level) {
  // A hide still fading from the last loss must end here, or its completion would deactivate the
  // canvas this call is about to show.
  steps_.StopAll();
  // A hide after the previous loss deactivated the canvas; every loss brings it back.
  SetCanvasActive(loseCanvas, true);
  isBouncingCoin = false;
  if (ui::Text* decline = noThanksText.Get()) decline->gameObject()->SetActive(false);
  if (ui::CanvasGroup* group = loseCanvasGroup.Get()) steps_.Keep(TweenExtensions::DOFade(group, 1.0f, kFade));
  if (ui::RectTransform* canvas = loseCanvasRect.Get()) canvas->SetSizeDelta(PanelLayout::CanvasSize(level));

  // Sizes are multiples of the level's unit: with a = 3 the headline box is 30 by 6 at y = -3, and
  // its font is derived from the same height of 6.
  const float a = PanelLayout::Unit(level);
  if (ui::Text* headline = perfectText.Get()) {
    PanelLayout::Place(PanelLayout::RectOf(headline), {10.0f * a, 2.0f * a}, {0.0f, -a});
    headline->SetFontSize(PanelLayout::HeadlineFont(2.0f * a));
  }
  if (ui::Text* decline = noThanksText.Get()) {
    // The font comes first because the position is computed from it, not from the unit.
    const int font = PanelLayout::DeclineFont(1.1f * a);
    decline->SetFontSize(font);
    PanelLayout::Place(PanelLayout::RectOf(decline), {10.0f * a, 1.1f * a}, PanelLayout::DeclinePosition(font));
  }
  if (ui::Text* headline = perfectText.Get()) {
    // Starting from scale 0 keeps the headline unseen until the pop, and BackOut overshoots 1
    // before settling.
    headline->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    steps_.Keep(TweenExtensions::DOScale(&headline->transform(), 1.0f, kPop)->SetEasing(Ease::Type::BackOut));
  }
}

// Input returns at 1.5 s, when the decline text starts its fade, and not at 2.0 s when the fade
// ends. The switch stands outside the null check, so a panel without decline text still gives
// input back.
void EnvironmentLosePanel::ShowButtons() {
  steps_.Keep(Tween::DelayedCall(kDeclineDelay, Tween::TweenCallback(this, [this] {
                                   if (ui::Text* decline = noThanksText.Get()) {
                                     // Alpha goes to 0 before activation so the text does not
                                     // flash at its old opacity.
                                     decline->SetAlpha(0.0f);
                                     decline->gameObject()->SetActive(true);
                                     steps_.Keep(TweenExtensions::DOFade(decline, 1.0f, kFade));
                                   }
                                   UITouchHandler::Enabled = true;
                                 })));
}

void EnvironmentLosePanel::HideloseCanvas() {
  // A restart before the decline text showed must not get input switched on
  // by this loss's late step.
  steps_.StopAll();
  ui::CanvasGroup* group = loseCanvasGroup.Get();
  // With no group there is no fade whose completion could do the deactivating, so it happens at
  // once.
  if (!group) {
    SetCanvasActive(loseCanvas, false);
    return;
  }
  steps_.Keep(TweenExtensions::DOFade(group, 0.0f, kFade)->OnComplete(Tween::TweenCallback(this, [this] {
    SetCanvasActive(loseCanvas, false);
  })));
}

// A null source or the panel itself is ignored, and a property is copied only where both panels
// have the widget. The canvas takes the source's own active flag, whatever its parents' state.
void EnvironmentLosePanel::Init(EnvironmentLosePanel* refference) {
  if (!refference || refference == this) return;
  const EnvironmentLosePanel& r = *refference;
  if (ui::Canvas* canvas = loseCanvas.Get())
    if (const ui::Canvas* other = r.loseCanvas.Get()) canvas->gameObject()->SetActive(other->gameObject()->activeSelf());
  PanelLayout::CopySize(loseCanvasRect.Get(), r.loseCanvasRect.Get());
  if (ui::CanvasGroup* group = loseCanvasGroup.Get())
    if (const ui::CanvasGroup* other = r.loseCanvasGroup.Get()) group->SetAlpha(other->alpha());
  PanelLayout::CopySize(PanelLayout::RectOf(perfectText.Get()), PanelLayout::RectOf(r.perfectText.Get()));
  PanelLayout::CopySize(PanelLayout::RectOf(noThanksText.Get()), PanelLayout::RectOf(r.noThanksText.Get()));
  PanelLayout::CopyFont(perfectText.Get(), r.perfectText.Get());
  PanelLayout::CopyFont(noThanksText.Get(), r.noThanksText.Get());
}


ENGINE_REGISTER_TYPE(EnvironmentLosePanel);
