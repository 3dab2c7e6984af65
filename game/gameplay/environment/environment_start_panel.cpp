// EnvironmentStartPanel: sizing, showing, fading and the pulse of the tap text.
#include "game/gameplay/environment/environment_start_panel.h"

#include <algorithm>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/environment/panel_layout.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

namespace {

// Runs the start panel's opening as a chain of completions: title fade, input on, tap text pop, a
// short shrink, then an endless pulse coroutine. Tweens of the opening and the pulse are kept in
// steps_ and the coroutine in pulse_, and StopSteps ends both before anything new scales the tap
// text. Init(level) only sizes the panel and makes its group opaque; ShowStartPanel activates the
// canvas. The copying Init can start the pulse directly, skipping the opening.
constexpr float kTitleFade = 0.5f;
constexpr float kTapPop = 2.0f;

}  // namespace

void EnvironmentStartPanel::Reflect(TypeBuilder<EnvironmentStartPanel>& t) {
  using S = EnvironmentStartPanel;
  t.Field("startCanvas", &S::startCanvas)
      .Field("startCanvasGroup", &S::startCanvasGroup)
      .Field("startCanvasRect", &S::startCanvasRect)
      .Field("titleImage", &S::titleImage)
      .Field("tapToPlayText", &S::tapToPlayText)
      .Field("growthDuration", &S::growthDuration)
      .Field("shrinkageDuration", &S::shrinkageDuration)
      .Field("growthScale", &S::growthScale)
      .Field("shrinkageScale", &S::shrinkageScale)
      .Field("growthEasing", &S::growthEasing)
      .Field("shrinkageEasing", &S::shrinkageEasing);
}

void EnvironmentStartPanel::Init(const Level* level) {
  if (ui::CanvasGroup* group = startCanvasGroup.Get()) group->SetAlpha(1.0f);
  if (ui::RectTransform* canvas = startCanvasRect.Get()) canvas->SetSizeDelta(PanelLayout::CanvasSize(level));
  if (ui::Text* tap = tapToPlayText.Get()) {
    // The level's smaller side drives both box and font: a side of 6 gives a box of 600 by 120 and
    // a font derived from 120.
    const float m = static_cast<float>(PanelLayout::MinSide(level));
    if (ui::RectTransform* rect = PanelLayout::RectOf(tap)) rect->SetSizeDelta({100.0f * m, 20.0f * m});
    tap->SetFontSize(PanelLayout::HeadlineFont(20.0f * m));
  }
}

void EnvironmentStartPanel::Init(EnvironmentStartPanel* refference) {
  if (!refference || refference == this) return;
  const EnvironmentStartPanel& r = *refference;
  ui::Canvas* canvas = startCanvas.Get();
  if (canvas)
    if (const ui::Canvas* other = r.startCanvas.Get()) canvas->gameObject()->SetActive(other->gameObject()->activeSelf());
  PanelLayout::CopySize(startCanvasRect.Get(), r.startCanvasRect.Get());
  if (ui::CanvasGroup* group = startCanvasGroup.Get())
    if (const ui::CanvasGroup* other = r.startCanvasGroup.Get()) group->SetAlpha(other->alpha());
  PanelLayout::CopySize(PanelLayout::RectOf(tapToPlayText.Get()), PanelLayout::RectOf(r.tapToPlayText.Get()));
  PanelLayout::CopyFont(tapToPlayText.Get(), r.tapToPlayText.Get());
  // Tested after the active flag was copied, so it reflects the source's state. Old steps go
  // first, since a leftover pop would scale the same text as the new pulse.
  if (canvas && canvas->gameObject()->activeSelf()) {
    StopSteps();
    StartPulse();
  }
}

void EnvironmentStartPanel::ShowStartPanel() {
  StopSteps();
  if (ui::Canvas* canvas = startCanvas.Get()) canvas->gameObject()->SetActive(true);
  ui::Image* title = titleImage.Get();
  ui::Text* tap = tapToPlayText.Get();
  if (tap) tap->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
  auto popTap = Tween::TweenCallback(this, [this] {
    // Input comes on before the text is looked up, so a missing text cannot keep the player locked
    // out.
    UITouchHandler::Enabled = true;
    ui::Text* text = tapToPlayText.Get();
    if (!text) return;
    steps_.Keep(TweenExtensions::DOScale(&text->transform(), 1.0f, kTapPop)
                    ->SetEasing(Ease::Type::BackOut)
                    ->OnComplete(Tween::TweenCallback(this, [this] {
                      ui::Text* label = tapToPlayText.Get();
                      if (!label || !gameObject()->activeInHierarchy()) return;
                      // Brings the text from 1 to the scale where the pulse starts growing. By
                      // default that is 0.1 of the pulse's 0.2 swing (1.1 to 0.9), hence half the
                      // shrink time.
                      steps_.Keep(
                          TweenExtensions::DOScale(&label->transform(), shrinkageScale, shrinkageDuration * 0.5f)
                              ->SetEasing(Ease::Type::SineOut)
                              ->OnComplete(Tween::TweenCallback(this, [this] {
                                if (gameObject()->activeInHierarchy()) StartPulse();
                              })));
                    })));
  });
  // Without a title there is no fade to complete, so the rest of the chain is started by hand.
  if (!title) {
    popTap();
    return;
  }
  title->SetAlpha(0.0f);
  steps_.Keep(TweenExtensions::DOFade(title, 1.0f, kTitleFade)->OnComplete(std::move(popTap)));
}

// Only the group's alpha changes: the canvas stays active and the pulse is not stopped.
void EnvironmentStartPanel::FadeOut(float blendDuration) {
  if (ui::CanvasGroup* group = startCanvasGroup.Get()) TweenExtensions::DOFade(group, 0.0f, blendDuration);
}

void EnvironmentStartPanel::StartPulse() {
  // One pulse at a time: a second opening or copy restarts it.
  if (!pulse_.IsEmpty()) StopCoroutine(pulse_);
  pulse_ = StartCoroutine(TapTextScale());
}

void EnvironmentStartPanel::StopSteps() {
  if (!pulse_.IsEmpty()) StopCoroutine(pulse_);
  // The handle is emptied so that later IsEmpty checks do not take the stopped routine for a
  // running one.
  pulse_ = {};
  steps_.StopAll();
}

Routine EnvironmentStartPanel::TapTextScale() {
  // With both durations 0 the loop would never wait for any real time. One of them may be 0, as
  // the sum is still positive.
  if (growthDuration + shrinkageDuration <= 0.0f) {
    Log::Warning("EnvironmentStartPanel: growthDuration and shrinkageDuration are both 0; the tap text does not pulse");
    co_return;
  }
  // Each wait equals the length of the scale before it, so the two scales follow one another; by
  // default a cycle lasts 3 s. The active state is checked once per cycle, and the text is fetched
  // again after the wait because it may have gone.
  while (gameObject()->activeInHierarchy()) {
    if (ui::Text* tap = tapToPlayText.Get())
      steps_.Keep(TweenExtensions::DOScale(&tap->transform(), growthScale, growthDuration)->SetEasing(growthEasing));
    co_await WaitForSeconds(growthDuration);
    if (ui::Text* tap = tapToPlayText.Get())
      steps_.Keep(
          TweenExtensions::DOScale(&tap->transform(), shrinkageScale, shrinkageDuration)->SetEasing(shrinkageEasing));
    co_await WaitForSeconds(shrinkageDuration);
  }
}

ENGINE_REGISTER_TYPE(EnvironmentStartPanel);
