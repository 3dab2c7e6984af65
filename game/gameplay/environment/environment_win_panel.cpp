// EnvironmentWinPanel: opening, layout, buttons, coin bounce and hiding of
// the world-space win panel.
#include "game/gameplay/environment/environment_win_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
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

// Opens the win panel in two forms, Show with coin and offer and ShowNul with neither laid out,
// both built on OpenCanvas. The opening hides the offer and the decline text; ShowButtons or
// ShowButtonsNul brings in what belongs to the form, and must come after the opening, which stops
// all steps. BounceCoin and SetCoinsAmount animate the running count. The panel's tweens and
// delays are kept in steps_, so opening or hiding cancels whatever is pending.
constexpr float kFade = 0.5f;
constexpr float kPop = 1.0f;
constexpr float kPopDelay = 0.3f;
constexpr float kDeclineDelay = 1.5f;
constexpr float kBounce = 0.1f;

// Switches the whole object of any component type, and ignores an empty reference.
template <class C>
void SetActive(const Ref<C>& ref, bool active) {
  if (C* c = ref.Get()) c->gameObject()->SetActive(active);
}

template <class C>
ui::RectTransform* RectOfRef(const Ref<C>& ref) {
  C* c = ref.Get();
  // The template keyword is required because the type of c depends on C; without it the < would be
  // parsed as less-than.
  return c ? c->gameObject()->template GetComponent<ui::RectTransform>() : nullptr;
}

// The image sits on the button's own object. A null result makes ShowButtons turn input on without
// a fade.
ui::Image* OfferImage(const Ref<ui::Button>& button) {
  ui::Button* b = button.Get();
  return b ? b->gameObject()->GetComponent<ui::Image>() : nullptr;
}

Vector2 SizeOf(const ui::RectTransform* rect) { return rect ? rect->sizeDelta() : Vector2(); }

}  // namespace

void EnvironmentWinPanel::Reflect(TypeBuilder<EnvironmentWinPanel>& t) {
  using W = EnvironmentWinPanel;
  t.Field("winCanvas", &W::winCanvas)
      .Field("winCanvasGroup", &W::winCanvasGroup)
      .Field("winCanvasRect", &W::winCanvasRect)
      .Field("perfectText", &W::perfectText)
      .Field("coinImage", &W::coinImage)
      .Field("starPanel", &W::starPanel)
      .Field("coinsText", &W::coinsText)
      .Field("getX3Button", &W::getX3Button)
      .Field("getX3ButtonText", &W::getX3ButtonText)
      .Field("videoImage", &W::videoImage)
      .Field("noThanksText", &W::noThanksText)
      .Field("buttonCollider", &W::buttonCollider)
      .Field("isBouncingCoin", &W::isBouncingCoin);
}

// --- Opening ----------------------------------------------------------------------------------

void EnvironmentWinPanel::OpenCanvas(const Level* level, float a) {
  // Ends a hide still fading from the previous win, whose completion would otherwise deactivate
  // the canvas again.
  steps_.StopAll();
  // A hide at the previous level's end deactivated the canvas; every win brings it back.
  SetActive(winCanvas, true);
  // StopAll may have cut a bounce short before its completion cleared the flag; left set, it would
  // make BounceCoin return early from then on.
  isBouncingCoin = false;
  SetActive(getX3Button, false);
  SetActive(getX3ButtonText, false);
  SetActive(noThanksText, false);
  if (ui::Text* counter = coinsText.Get()) counter->SetText("");
  if (ui::CanvasGroup* group = winCanvasGroup.Get()) steps_.Keep(TweenExtensions::DOFade(group, 1.0f, kFade));
  if (ui::RectTransform* canvas = winCanvasRect.Get()) canvas->SetSizeDelta(PanelLayout::CanvasSize(level));
  // The headline's centre line is measured down from 60: a = 5 gives a box of 50 by 10 at y = 55.
  PanelLayout::Place(PanelLayout::RectOf(perfectText.Get()), {10.0f * a, 2.0f * a}, {0.0f, 60.0f - a});
  if (ui::Text* headline = perfectText.Get()) headline->SetFontSize(PanelLayout::HeadlineFont(2.0f * a));
}

void EnvironmentWinPanel::LayOutDecline(float a) {
  ui::Text* decline = noThanksText.Get();
  if (!decline) return;
  // The position depends on the font, so the font is settled first.
  const int font = PanelLayout::DeclineFont(a);
  decline->SetFontSize(font);
  PanelLayout::Place(PanelLayout::RectOf(decline), {10.0f * a, a}, PanelLayout::DeclinePosition(font));
}

void EnvironmentWinPanel::PopHeadline() {
  ui::Text* headline = perfectText.Get();
  if (!headline) return;
  headline->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
  steps_.Keep(TweenExtensions::DOScale(&headline->transform(), 1.0f, kPop)->SetEasing(Ease::Type::BackOut));
}

void EnvironmentWinPanel::PopAfterDelay(Transform* target) {
  if (!target) return;
  target->SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
  // The callback holds a Ref instead of the raw pointer, because the object may be destroyed
  // during the delay.
  Ref<GameObject> object(target->gameObject());
  steps_.Keep(Tween::DelayedCall(
      kPopDelay, Tween::TweenCallback(this, [this, object] {
        if (GameObject* o = object.Get())
          steps_.Keep(TweenExtensions::DOScale(&o->transform(), 1.0f, kPop)->SetEasing(Ease::Type::BackOut));
      })));
}

// For a = 5 the coin is 6 by 6 at (-5, 30), the stars 6 by 6 at (0, -17.5) and the offer 25 by 10
// at (0, 95). The coin and stars pop in after the headline has started; the offer is laid out here
// although it is still inactive.
void EnvironmentWinPanel::Show(const Level* level) {
  const float a = PanelLayout::Unit(level);
  OpenCanvas(level, a);
  PanelLayout::Place(RectOfRef(coinImage), {1.2f * a, 1.2f * a}, {-a, 60.0f - 6.0f * a});
  PanelLayout::Place(starPanel.Get(), {1.2f * a, 1.2f * a}, {0.0f, -3.5f * a});
  ui::RectTransform* offer = RectOfRef(getX3Button);
  PanelLayout::Place(offer, {5.0f * a, 2.0f * a}, {0.0f, a + 90.0f});
  if (BoxCollider* collider = buttonCollider.Get()) {
    // Read after Place, so the collider gets the new size. Its centre is raised by half the
    // height: a 25 by 10 offer gives a box from y = 0 to y = 10 in local space, so a change to the
    // offer's size carries over without further edits.
    const Vector2 size = SizeOf(offer);
    collider->size = Vector3(size.x, size.y, 0.0f);
    collider->center = Vector3(0.0f, size.y * 0.5f, 0.0f);
  }
  LayOutDecline(a);
  PopHeadline();
  // The check is needed before taking the address of the transform, since PopAfterDelay can only
  // test the pointer it is given.
  if (ui::Image* coin = coinImage.Get()) PopAfterDelay(&coin->transform());
  if (ui::RectTransform* stars = starPanel.Get()) PopAfterDelay(&stars->transform());
}

// The opening without coins: coin image, offer and button collider keep the layout they had, and
// the coin is hidden later by ShowButtonsNul.
void EnvironmentWinPanel::ShowNul(const Level* level) {
  const float a = PanelLayout::Unit(level);
  OpenCanvas(level, a);
  PanelLayout::Place(starPanel.Get(), {1.2f * a, 1.2f * a}, {0.0f, -3.5f * a});
  LayOutDecline(a);
  PopHeadline();
  if (ui::RectTransform* stars = starPanel.Get()) PopAfterDelay(&stars->transform());
}

// --- Buttons -----------------------------------------------------------------------------------------

void EnvironmentWinPanel::ShowDeclineLater() {
  // The decline text starts to appear 1.5 s after the buttons step and is opaque at 2.0 s. The
  // delay and the fade are both kept, so closing the panel in between cancels either one.
  steps_.Keep(Tween::DelayedCall(kDeclineDelay, Tween::TweenCallback(this, [this] {
                                   ui::Text* decline = noThanksText.Get();
                                   if (!decline) return;
                                   decline->SetAlpha(0.0f);
                                   decline->gameObject()->SetActive(true);
                                   steps_.Keep(TweenExtensions::DOFade(decline, 1.0f, kFade));
                                 })));
}

// Input returns when the offer's 0.5 s fade completes, a full second before the decline text
// begins to show. Both offer parts are activated first and made transparent within the same call.
void EnvironmentWinPanel::ShowButtons() {
  SetActive(getX3Button, true);
  SetActive(getX3ButtonText, true);
  if (ui::Image* image = OfferImage(getX3Button)) {
    image->SetAlpha(0.0f);
    steps_.Keep(TweenExtensions::DOFade(image, 1.0f, kFade)->OnComplete(Tween::TweenCallback(this, [] {
      UITouchHandler::Enabled = true;
    })));
  } else {
    // No image means no fade and no completion callback, so input has to be switched on here.
    UITouchHandler::Enabled = true;
  }
  if (ui::Text* caption = getX3ButtonText.Get()) {
    caption->SetAlpha(0.0f);
    steps_.Keep(TweenExtensions::DOFade(caption, 1.0f, kFade));
  }
  ShowDeclineLater();
}

void EnvironmentWinPanel::ShowButtonsNul() {
  // Scale 0 hides the coin without deactivating its object; the delayed pop in Show brings it back
  // to 1 on a later win with coins.
  if (ui::Image* coin = coinImage.Get()) coin->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
  ShowDeclineLater();
}

void EnvironmentWinPanel::BounceCoin() {
  if (isBouncingCoin) return;
  ui::Image* coin = coinImage.Get();
  if (!coin) return;
  // Set only once the coin is known to exist, because only the tween chain or a stop of the
  // panel's steps clears it.
  isBouncingCoin = true;
  steps_.Keep(
      TweenExtensions::DOScale(&coin->transform(), 1.2f, kBounce)->OnComplete(Tween::TweenCallback(this, [this] {
        if (ui::Text* counter = coinsText.Get())
          steps_.Keep(TweenExtensions::DOScale(&counter->transform(), 1.0f, kBounce));
        ui::Image* image = coinImage.Get();
        // The coin may have gone since the first half; the flag is then cleared here, as no second
        // tween will do it.
        if (!image) {
          isBouncingCoin = false;
          return;
        }
        steps_.Keep(
            TweenExtensions::DOScale(&image->transform(), 1.0f, kBounce)->OnComplete(Tween::TweenCallback(this, [this] {
              isBouncingCoin = false;
            })));
      })));
}

void EnvironmentWinPanel::SetCoinsAmount(int amount) {
  if (ui::Text* counter = coinsText.Get()) counter->SetText("+" + std::to_string(amount));
}

// --- Hiding and copying ----------------------------------------------------------------------------

void EnvironmentWinPanel::HideWinCanvas() {
  // Pending button steps are dropped first, so a late completion cannot switch input on or show
  // the decline text while the panel is closing. The bounce flag is reset along with them, since
  // the tween that would clear it is gone.
  steps_.StopAll();
  isBouncingCoin = false;
  ui::CanvasGroup* group = winCanvasGroup.Get();
  // Without a group there is nothing to fade, so the canvas goes off immediately.
  if (!group) {
    SetActive(winCanvas, false);
    return;
  }
  steps_.Keep(TweenExtensions::DOFade(group, 0.0f, kFade)->OnComplete(Tween::TweenCallback(this, [this] {
    SetActive(winCanvas, false);
  })));
}

// Copies how the other panel looks, not its running animations. Null and self are ignored, and the
// active state, alpha and collider are taken only when both sides have them. The coin image and
// star panel are left as they are.
void EnvironmentWinPanel::Init(EnvironmentWinPanel* refference) {
  if (!refference || refference == this) return;
  const EnvironmentWinPanel& r = *refference;
  if (ui::Canvas* canvas = winCanvas.Get())
    if (const ui::Canvas* other = r.winCanvas.Get()) canvas->gameObject()->SetActive(other->gameObject()->activeSelf());
  PanelLayout::CopySize(winCanvasRect.Get(), r.winCanvasRect.Get());
  if (ui::CanvasGroup* group = winCanvasGroup.Get())
    if (const ui::CanvasGroup* other = r.winCanvasGroup.Get()) group->SetAlpha(other->alpha());
  PanelLayout::CopySize(PanelLayout::RectOf(perfectText.Get()), PanelLayout::RectOf(r.perfectText.Get()));
  PanelLayout::CopySize(PanelLayout::RectOf(noThanksText.Get()), PanelLayout::RectOf(r.noThanksText.Get()));
  PanelLayout::CopySize(RectOfRef(getX3Button), RectOfRef(r.getX3Button));
  PanelLayout::CopyFont(perfectText.Get(), r.perfectText.Get());
  PanelLayout::CopyFont(noThanksText.Get(), r.noThanksText.Get());
  PanelLayout::CopyFont(getX3ButtonText.Get(), r.getX3ButtonText.Get());
  if (BoxCollider* collider = buttonCollider.Get())
    if (const BoxCollider* other = r.buttonCollider.Get()) {
      // The collider is copied rather than worked out again from the offer, so it matches the
      // source even if that was sized differently.
      collider->size = other->size;
      collider->center = other->center;
    }
  isBouncingCoin = false;
}

// The point follows the coin's current transform, so it is meaningful only after Show has placed
// the coin. A missing image gives a default Vector3 instead of an error.
Vector3 EnvironmentWinPanel::CoinGatherPoint() const {
  const ui::Image* coin = coinImage.Get();
  return coin ? coin->transform().position() : Vector3();
}

// Works like CoinGatherPoint, but both opening forms place the star panel, so it applies to wins
// without coins too.
Vector3 EnvironmentWinPanel::StarPanelPoint() const {
  const ui::RectTransform* stars = starPanel.Get();
  return stars ? stars->transform().position() : Vector3();
}

// --- Steps ------------------------------------------------------------------------------------------


ENGINE_REGISTER_TYPE(EnvironmentWinPanel);
