// EnvironmentController: layout and transition, ground blend, road end
// points, scenery switches, the win count-up with its tripled-reward offer,
// the lose and start panels' entry points and the screen's video buttons.
#include "game/gameplay/environment/environment_controller.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/audio/game_audio_controller.h"
#include "game/core/ui/scene_ui.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/environment/environment_lose_panel.h"
#include "game/gameplay/environment/environment_start_panel.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/ads/ads_manager.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

// Shader property ids are resolved once here, since SetBlend uses BLEND_ID on every frame of a
// blend.
const int EnvironmentController::TILING_ID = Shader::PropertyToID("_Tiling");
const int EnvironmentController::BLEND_ID = Shader::PropertyToID("_BlendCoef");

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

/// One bonus popup's video button: the slot it fills and what it closes.
struct BonusOffer {
  // Logged on every press, whether or not the video ends in a reward; rewardEvent is logged only
  // from GrantBonus.
  const char* pressEvent;
  const char* rewardEvent;
  // Points at the shared counter itself, so the grant changes the live value and the same number
  // is then saved under `key`.
  int* counter;
  const char* key;
  const char* label;
  const char* badge;
  const char* popup;
  bool closePopupFirst;  ///< the popup closes before the badge goes (slot 2 only)
};

// Button numbers follow the bonus kinds, counters the bonus slots: buttons 3
// and 1 fill slots 1 and 3.
const BonusOffer kBonus3Offer{"get_bonus3click", "get_bonus3click_fin", &UITouchHandler::bonus1_n, "Bonus1",
                              "Bonus1Text",      "fon_buy_bonus1",      "PanelBuyBonus3",          false};
const BonusOffer kBonus2Offer{"get_bonus2click", "get_bonus2click_fin", &UITouchHandler::bonus2_n, "Bonus2",
                              "Bonus2Text",      "fon_buy_bonus2",      "PanelBuyBonus2",          true};
const BonusOffer kBonus1Offer{"get_bonus1click", "get_bonus1click_fin", &UITouchHandler::bonus3_n, "Bonus3",
                              "Bonus3Text",      "fon_buy_bonus3",      "PanelBuyBonus",           false};

// Runs only after a rewarded video. It raises the shared counter first, then saves and shows that
// same number: a count of 2 becomes 3, 3 is stored under the offer's key and "3" goes to the
// label. Screen objects that cannot be found are skipped, and the bonus is still granted and
// saved.
void GrantBonus(const BonusOffer& offer) {
  Analytics::LogEvent(offer.rewardEvent);
  GameController::TurnsAfterRewardVideo = 0;
  GameAudioController::PlayWinAudio();
  *offer.counter += 1;
  PlayerPrefs::SetInt(offer.key, *offer.counter);
  if (auto* label = SceneUi::Find<ui::Text>(offer.label)) label->SetText(std::to_string(*offer.counter));
  // This line and the one after the badge test the same flag in opposite ways, so the popup closes
  // exactly once, before or after the badge is hidden.
  if (offer.closePopupFirst) SceneUi::Close(SceneUi::Find<Animator>(offer.popup));
  if (GameObject* badge = GameObject::Find(offer.badge)) badge->SetActive(false);
  if (!offer.closePopupFirst) SceneUi::Close(SceneUi::Find<Animator>(offer.popup));
}

// The bonus grant only touches shared counters and screen objects, so a late
// answer is still safe to apply.
void OfferBonus(const BonusOffer& offer) {
  // The offer is captured by reference and read when the answer arrives, which may be long after
  // this function has returned. That holds because the offers passed in are namespace constants; a
  // local or temporary BonusOffer would dangle.
  AdsManager::ShowRewardBasedVideo(AdsManager::Settings().rewardedVideoType, [&offer](bool hasReward) {
    if (hasReward) GrantBonus(offer);
  });
  Analytics::LogEvent(offer.pressEvent);
}

/// The extra of the tripled reward: the integer after "+" in "MoneyRandom".
int TripledExtra() {
  // The amount is taken from the text on screen, so whatever writes "MoneyRandom" must keep the
  // number directly after the first "+" and at the very end. "+40" gives 40; a missing label
  // counts as empty text and gives 0 with an error logged.
  auto* label = SceneUi::Find<ui::Text>("MoneyRandom");
  // A named copy is needed because the pointers handed to from_chars below point into it.
  const std::string text = label ? label->text() : std::string();
  const size_t plus = text.find('+');
  int extra = 0;
  if (plus != std::string::npos) {
    const char* begin = text.data() + plus + 1;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(begin, end, extra);
    // Both conditions matter: the first rejects no digits or a number too large for int, the
    // second rejects trailing characters. "+40" passes, while "+", "+ 40" and "+40 c" fall through
    // to the error.
    if (ec == std::errc() && stop == end) return extra;
  }
  Log::Error("EnvironmentController: \"MoneyRandom\" reads \"" + text + "\", not \"+\" and a number; no extra coins");
  return 0;
}

void SetActiveIf(const Ref<GameObject>& ref, bool active) {
  if (GameObject* o = ref.Get()) o->SetActive(active);
}

/// Sets a value at once, or animates to it over the transition's 0.5 s.
struct Placer {
  // Chosen once per LayOut call, so one list of targets serves both the instant layout and the
  // transition and the two cannot drift apart.
  bool animated;

  // World, Local and Scale skip an unassigned object, which lets an environment without some parts
  // still be laid out.
  void World(const Ref<GameObject>& ref, const Vector3& v) const {
    GameObject* o = ref.Get();
    if (!o) return;
    if (!animated) o->transform().SetPosition(v);
    else Ease(TweenExtensions::DOMove(&o->transform(), v, EnvironmentController::kTransitionDuration));
  }
  void Local(const Ref<GameObject>& ref, const Vector3& v) const {
    GameObject* o = ref.Get();
    if (!o) return;
    if (!animated) o->transform().SetLocalPosition(v);
    else Ease(TweenExtensions::DOLocalMove(&o->transform(), v, EnvironmentController::kTransitionDuration));
  }
  void Scale(const Ref<GameObject>& ref, const Vector3& v) const {
    GameObject* o = ref.Get();
    if (!o) return;
    if (!animated) o->transform().SetLocalScale(v);
    else Ease(TweenExtensions::DOScale(&o->transform(), v, EnvironmentController::kTransitionDuration));
  }
  // All three tween kinds pass through here, so parts moving together follow the same curve and
  // stay aligned on the way.
  static void Ease(const std::shared_ptr<TweenCase>& c) { c->SetEasing(Ease::Type::SineInOut); }
};

// Used to keep a coordinate that the layout does not change. The zero returned for a missing
// object goes nowhere, because Placer skips that same object.
Vector3 LocalOf(const Ref<GameObject>& ref) {
  GameObject* o = ref.Get();
  return o ? o->transform().localPosition() : Vector3();
}

// The three copy helpers change nothing unless both objects exist, so a part that only one
// environment has keeps its own placement.
void CopyWorld(const Ref<GameObject>& to, const Ref<GameObject>& from) {
  if (GameObject* t = to.Get())
    if (GameObject* f = from.Get()) t->transform().SetPosition(f->transform().position());
}

void CopyLocal(const Ref<GameObject>& to, const Ref<GameObject>& from) {
  if (GameObject* t = to.Get())
    if (GameObject* f = from.Get()) t->transform().SetLocalPosition(f->transform().localPosition());
}

void CopyScale(const Ref<GameObject>& to, const Ref<GameObject>& from) {
  if (GameObject* t = to.Get())
    if (GameObject* f = from.Get()) t->transform().SetLocalScale(f->transform().localScale());
}

}  // namespace

void EnvironmentController::Reflect(TypeBuilder<EnvironmentController>& t) {
  using E = EnvironmentController;
  // CollectCoin and CollectCoinTime are also started and cancelled by name through Invoke and
  // CancelInvoke, so these strings must change together with those calls.
  t.Field("topEnvironment", &E::topEnvironment)
      .Field("rightEnvironment", &E::rightEnvironment)
      .Field("bottomEnvironment", &E::bottomEnvironment)
      .Field("leftEnvironment", &E::leftEnvironment)
      .Field("leftBorder", &E::leftBorder)
      .Field("topBorder", &E::topBorder)
      .Field("rightBorder", &E::rightBorder)
      .Field("bottomBorder", &E::bottomBorder)
      .Field("topRoad", &E::topRoad)
      .Field("rightRoad", &E::rightRoad)
      .Field("bottomRoad", &E::bottomRoad)
      .Field("leftOutRoadEndPoint", &E::leftOutRoadEndPoint)
      .Field("bottomRoadEndPoint", &E::bottomRoadEndPoint)
      .Field("rightRoadEndPoint", &E::rightRoadEndPoint)
      .Field("topRoadEndPoint", &E::topRoadEndPoint)
      .Field("bottomParking", &E::bottomParking)
      .Field("middleParking", &E::middleParking)
      .Field("topParking", &E::topParking)
      .Field("topFreeParking", &E::topFreeParking)
      .Field("bottomFreeParking", &E::bottomFreeParking)
      .Field("parkingPatternMaterial", &E::parkingPatternMaterial)
      .Field("parkingFieldMaterial", &E::parkingFieldMaterial)
      .Field("blendDuration", &E::blendDuration)
      .Field("coinsGatherTrigger", &E::coinsGatherTrigger)
      .Field("winAmountOfCoins", &E::winAmountOfCoins)
      .Field("additionalCoinsAnimation", &E::additionalCoinsAnimation)
      .Field("collectedAmount", &E::collectedAmount)
      .Field("SkinLeftEnvironment", &E::SkinLeftEnvironment)
      .Field("SkinTopEnvironment", &E::SkinTopEnvironment)
      .Field("SkinRightEnvironment", &E::SkinRightEnvironment)
      .Field("SkinBottomEnvironment", &E::SkinBottomEnvironment)
      .Field("SkinLeftRoad", &E::SkinLeftRoad)
      .Field("SkinTopRoad", &E::SkinTopRoad)
      .Field("SkinRightRoad", &E::SkinRightRoad)
      .Field("SkinBottomRoad", &E::SkinBottomRoad)
      .Method("BlendToClear", &E::BlendToClear)
      .Method("DisableTop", &E::DisableTop)
      .Method("EnableTop", &E::EnableTop)
      .Method("DisableAll", &E::DisableAll)
      .Method("EnableBottomLeftAndRight", &E::EnableBottomLeftAndRight)
      .Method("SetSkin", &E::SetSkin)
      .Method("CollectCoin", &E::CollectCoin)
      .Method("CollectCoinTime", &E::CollectCoinTime)
      .Method("CollectCoinNol", &E::CollectCoinNol)
      .Method("GetX3Click", &E::GetX3Click)
      .Method("GetX3ClickTime", &E::GetX3ClickTime)
      .Method("GetContinueClick", &E::GetContinueClick)
      .Method("GetBonus1Click", &E::GetBonus1Click)
      .Method("GetBonus2Click", &E::GetBonus2Click)
      .Method("GetBonus3Click", &E::GetBonus3Click)
      .Method("CloseSwipe", &E::CloseSwipe);
}

void EnvironmentController::Awake() {
  // The panels are cached for the accessors at the end, which look the component up again whenever
  // a cached reference is empty.
  winPanel_ = GetComponent<::EnvironmentWinPanel>();
  losePanel_ = GetComponent<::EnvironmentLosePanel>();
  startPanel_ = GetComponent<::EnvironmentStartPanel>();
  // Off from the start; ShowWinPanel later moves the trigger but keeps it off.
  if (Collider* trigger = coinsGatherTrigger.Get()) trigger->SetEnabled(false);

  std::string missing;
  // Lists what LayOut places, both ground materials, and leftOutRoadEndPoint, which is the end
  // point GetFinishPosition falls back on. leftEnvironment is not listed because LayOut does not
  // move it.
  const std::pair<const char*, bool> required[] = {
      {"topEnvironment", !topEnvironment}, {"rightEnvironment", !rightEnvironment},
      {"bottomEnvironment", !bottomEnvironment}, {"leftBorder", !leftBorder},
      {"topBorder", !topBorder}, {"rightBorder", !rightBorder}, {"bottomBorder", !bottomBorder},
      {"topRoad", !topRoad}, {"rightRoad", !rightRoad}, {"bottomRoad", !bottomRoad},
      {"leftOutRoadEndPoint", !leftOutRoadEndPoint}, {"bottomParking", !bottomParking},
      {"middleParking", !middleParking}, {"topParking", !topParking},
      {"parkingPatternMaterial", parkingPatternMaterial == nullptr},
      {"parkingFieldMaterial", parkingFieldMaterial == nullptr}};
  // Joins the names so that one warning covers them all: with leftBorder and topRoad unset it
  // reads "leftBorder, topRoad".
  for (const auto& [field, isMissing] : required)
    if (isMissing) missing += missing.empty() ? field : std::string(", ") + field;
  if (!missing.empty())
    Log::Warning("EnvironmentController: \"" + gameObject()->name() + "\" has no " + missing +
                 "; the layout leaves those parts alone");
}

// --- Layout ---------------------------------------------------------------------------------

void EnvironmentController::LayOut(const Level* level, bool animated) {
  // Every target is computed from the level's size alone, not from where the parts stand now, so
  // laying out again or from any earlier level gives the same result. The left and bottom sides
  // stay near zero while the right and top sides move out with the size.
  const int X = level->Size().x;
  const int Y = level->Size().y;
  const float x = static_cast<float>(X);
  const float y = static_cast<float>(Y);
  const Placer place{animated};

  // For a level of 12 by 15 the top block goes to z = 20, the right block to (17, 0, 15) and the
  // bottom block to (12, 0, -5).
  place.World(topEnvironment, {0.0f, 0.0f, static_cast<float>(Y + 5)});
  place.World(rightEnvironment, {static_cast<float>(X + 5), 0.0f, y});
  place.World(bottomEnvironment, {x, 0.0f, -5.0f});
  // The borders are placed in local space, and each keeps one coordinate of its own, read back
  // through LocalOf. For a depth of 15 the left and right borders get z = 7.5.
  place.Local(leftBorder, {LocalOf(leftBorder).x, 0.03f, y * 0.5f});
  place.Local(topBorder, {x * 0.5f, 0.03f, LocalOf(topBorder).z});
  place.Local(rightBorder, {LocalOf(rightBorder).x, 0.03f, y * 0.5f});
  place.Local(bottomBorder, {LocalOf(bottomBorder).x, 0.03f, x * 0.5f});
  // Border lengths are 1.5 less than the side they follow: 13.5 for a depth of 15 and 10.5 for a
  // width of 12.
  place.Scale(leftBorder, {y - 1.5f, 1.0f, 1.0f});
  place.Scale(rightBorder, {y - 1.5f, 1.0f, 1.0f});
  place.Scale(topBorder, {x - 1.5f, 1.0f, 1.0f});
  place.Scale(bottomBorder, {x - 1.5f, 1.0f, 1.0f});
  place.World(topRoad, {-0.25f, 0.0f, y + 0.25f});
  place.World(rightRoad, {x + 0.25f, 0.0f, y + 0.25f});
  place.World(bottomRoad, {x + 0.25f, 0.0f, -0.25f});
  // The bottom and top parking strips have a fixed depth of 5; only the middle strip stretches
  // with the level. With Y = 15 the bottom strip's position is z = 4.75 and the top strip's is z =
  // 10.25.
  place.World(bottomParking, {x + 0.25f, 0.0f, 4.75f});
  place.World(middleParking, {-0.25f, 0.01f, 4.73f});
  place.World(topParking, {-0.25f, 0.0f, static_cast<float>(Y - 5) + 0.25f});
  place.Scale(bottomParking, {x + 0.5f, 1.0f, 5.0f});
  place.Scale(topParking, {x + 0.5f, 1.0f, 5.0f});
  // The transition's strip is a hair deeper than the one laid at once.
  const float base = animated ? 0.05f : 0.04f;
  // The positions of the two outer strips are Y - 9.5 apart, and the middle strip fills that gap
  // plus a small overlap. For Y = 15 the depth is 5.5 + 0.04 = 5.54 at once, or 5.55 animated.
  // Below 10 the difference would be negative and flip the strip, so only the thin base depth is
  // used.
  const float depth = Y < 10 ? base : (y - 9.5f) + base;
  place.Scale(middleParking, {x + 0.5f, 1.0f, depth});

  // The division is on integers, so the pattern repeats a whole number of times: widths of 9, 10
  // and 11 all give 3. The tiling is set at once even when the parts around it are animated.
  if (parkingPatternMaterial)
    parkingPatternMaterial->SetVector(TILING_ID, {static_cast<float>(X / 3), 1.0f, 0.0f, 0.0f});
}

// Both ground materials must receive the same value, so blend changes for this environment go
// through here. Init sets 1 for the start screen and 0 for play.
void EnvironmentController::SetBlend(float value) {
  if (parkingPatternMaterial) parkingPatternMaterial->SetFloat(BLEND_ID, value);
  if (parkingFieldMaterial) parkingFieldMaterial->SetFloat(BLEND_ID, value);
}

// `clear` selects the start screen look, with the start panel prepared and the blend at 1; without
// it the ground is ready for play at once.
void EnvironmentController::Init(const Level* level, bool clear) {
  if (!level) {
    Log::Warning("EnvironmentController: Init without a level; the layout is left as it is");
    return;
  }
  LayOut(level, false);
  if (clear) {
    if (::EnvironmentStartPanel* start = EnvironmentStartPanel()) start->Init(level);
    SetBlend(1.0f);
  } else {
    SetBlend(0.0f);
  }
}

void EnvironmentController::NewLevelTransition(const Level* level) {
  if (!level) {
    Log::Warning("EnvironmentController: NewLevelTransition without a level; the layout is left as it is");
    return;
  }
  LayOut(level, true);
  // The blend jumps to its play value immediately; only the positions and scales are animated.
  SetBlend(0.0f);
}

// Takes over the state of another environment, so that a replacement stands exactly where the old
// one stood without needing the level. Copying an environment onto itself, or from null, does
// nothing.
void EnvironmentController::Init(EnvironmentController* refference) {
  if (!refference || refference == this) return;
  const EnvironmentController& r = *refference;
  // Borders are copied in local space and the strips in world space, matching how LayOut places
  // them.
  for (auto border : {&EnvironmentController::leftBorder, &EnvironmentController::topBorder,
                      &EnvironmentController::rightBorder, &EnvironmentController::bottomBorder}) {
    CopyLocal(this->*border, r.*border);
    CopyScale(this->*border, r.*border);
  }
  for (auto strip : {&EnvironmentController::bottomParking, &EnvironmentController::middleParking,
                     &EnvironmentController::topParking}) {
    CopyWorld(this->*strip, r.*strip);
    CopyScale(this->*strip, r.*strip);
  }
  if (parkingPatternMaterial && r.parkingPatternMaterial) {
    // The values are read from the other environment's material instead of being worked out again,
    // so a blend that is partly done carries over at its present value.
    parkingPatternMaterial->SetVector(TILING_ID, r.parkingPatternMaterial->GetVector(TILING_ID));
    parkingPatternMaterial->SetFloat(BLEND_ID, r.parkingPatternMaterial->GetFloat(BLEND_ID));
  }
  if (parkingFieldMaterial && r.parkingFieldMaterial)
    parkingFieldMaterial->SetFloat(BLEND_ID, r.parkingFieldMaterial->GetFloat(BLEND_ID));

  // These are the blocks and roads that LayOut moves. Their scale is not copied, because LayOut
  // does not set it either.
  for (auto block : {&EnvironmentController::topEnvironment, &EnvironmentController::rightEnvironment,
                     &EnvironmentController::bottomEnvironment, &EnvironmentController::topRoad,
                     &EnvironmentController::rightRoad, &EnvironmentController::bottomRoad})
    CopyWorld(this->*block, r.*block);

  winAmountOfCoins = r.winAmountOfCoins;
  if (::EnvironmentStartPanel* start = EnvironmentStartPanel()) start->Init(r.EnvironmentStartPanel());
  if (::EnvironmentWinPanel* win = EnvironmentWinPanel()) win->Init(r.EnvironmentWinPanel());
  if (::EnvironmentLosePanel* lose = EnvironmentLosePanel()) lose->Init(r.EnvironmentLosePanel());
}

// --- Ground blend ------------------------------------------------------------------------------

void EnvironmentController::FirstTap() {
  // The panel's fade and the ground blend are given the same duration so that they run side by
  // side.
  if (::EnvironmentStartPanel* start = EnvironmentStartPanel()) start->FadeOut(blendDuration);
  StartCoroutine(Blend(1.0f, 0.0f));
}

void EnvironmentController::BlendToClear() { StartCoroutine(Blend(0.0f, 1.0f)); }

// Moves the blend in a straight line from `initial` to `final` over blendDuration, one step a
// frame.
Routine EnvironmentController::Blend(float initial, float final) {
  float clock = 0.0f;
  // Waiting a frame first keeps the time of the frame that started the blend out of the clock.
  co_await WaitForNextFrame();
  while (true) {
    clock += Time::deltaTime();
    // Checked before dividing, so a zero duration ends at once on the final value.
    if (clock >= blendDuration) {
      // Writes the exact end value, since the last interpolated step usually stops a little short
      // of it.
      SetBlend(final);
      co_return;
    }
    // With a duration of 0.5 s, a clock of 0.1 s and a blend from 1 to 0, this gives 1 + 0.2 * (0
    // - 1) = 0.8.
    SetBlend(initial + (clock / blendDuration) * (final - initial));
    co_await WaitForNextFrame();
  }
}

Vector3 EnvironmentController::GetFinishPosition(const GameObject* road) const {
  // The left road has no object to compare with, so its end point is the default: null or any road
  // other than the three below leads there.
  const Ref<GameObject>* end = &leftOutRoadEndPoint;
  if (road && road == bottomRoad.Get()) end = &bottomRoadEndPoint;
  else if (road && road == rightRoad.Get()) end = &rightRoadEndPoint;
  else if (road && road == topRoad.Get()) end = &topRoadEndPoint;
  GameObject* point = end->Get();
  // An unassigned end point yields the zero vector, which a caller cannot tell from a real
  // position at the origin.
  return point ? point->transform().position() : Vector3();
}

// --- Scenery switches ------------------------------------------------------------------------

void EnvironmentController::DisableTop() { SetActiveIf(topEnvironment, false); }
void EnvironmentController::EnableTop() { SetActiveIf(topEnvironment, true); }

// Switches the four surrounding blocks only; roads, borders and parking strips stay as they are.
void EnvironmentController::DisableAll() {
  for (const auto* block : {&topEnvironment, &bottomEnvironment, &leftEnvironment, &rightEnvironment})
    SetActiveIf(*block, false);
}

// The top block is left alone, so after DisableAll it takes EnableTop as well to bring everything
// back.
void EnvironmentController::EnableBottomLeftAndRight() {
  for (const auto* block : {&bottomEnvironment, &leftEnvironment, &rightEnvironment}) SetActiveIf(*block, true);
}

void EnvironmentController::SetSkin(int n) {
  if (n < 0) {
    Log::Warning("EnvironmentController: SetSkin(" + std::to_string(n) + ") has no such look; ignored");
    return;
  }
  for (const auto* looks : {&SkinLeftEnvironment, &SkinTopEnvironment, &SkinRightEnvironment, &SkinBottomEnvironment,
                            &SkinLeftRoad, &SkinTopRoad, &SkinRightRoad, &SkinBottomRoad}) {
    // A list without an entry n is skipped as a whole, so that part keeps its current look.
    // Passing this test also proves that entry 0 exists.
    if (static_cast<int>(looks->size()) <= n) continue;
    // Off before on: for n = 0 both lines address the same object, and the reverse order would
    // leave it hidden.
    SetActiveIf((*looks)[0], false);
    SetActiveIf((*looks)[static_cast<size_t>(n)], true);
  }
}

// --- Win count-up and tripled reward ----------------------------------------------------------------

float EnvironmentController::CoinPitch(int collected, int total) {
  // A total of zero gets the top pitch and avoids the division. Otherwise the pitch climbs from
  // just above 0.75 to 1.25: coin 5 of 20 plays at 0.875 and coin 20 at 1.25.
  if (total <= 0) return 1.25f;
  return static_cast<float>(collected) / static_cast<float>(total) * 0.5f + 0.75f;
}

// True only for the win screen with this serial, while no way out has been taken, either here or
// through UITouchHandler. Anything that arrives late must pass this before it changes the count.
bool EnvironmentController::IsWinOpen(int win) const {
  return win == winSerial_ && winOpen_ && !leavingWin_ && !UITouchHandler::IsWinLeft();
}

// Drops the coins still scheduled and marks the win as closed, so a video answer arriving later
// fails IsWinOpen.
void EnvironmentController::StopCount() {
  CancelInvoke("CollectCoin");
  winOpen_ = false;
}

// Resets all the state of one win before anything is shown or scheduled, because the count, the
// offer and the exit all depend on these flags.
void EnvironmentController::ShowWinPanel(const Level* level, int amountOfCoins) {
  additionalCoinsAnimation = false;
  collectedAmount = 0;
  winAmountOfCoins = amountOfCoins;
  UITouchHandler::Enabled = false;
  // The new serial makes an answer meant for an earlier win screen fail the comparison in
  // IsWinOpen.
  ++winSerial_;
  winOpen_ = true;
  offerPressed_ = false;
  leavingWin_ = false;
  coinsCredited_ = false;
  // Calls left from an earlier win would add extra coins to this count, or move on to the next
  // level while this screen is open.
  CancelInvoke("CollectCoin");
  CancelInvoke("CollectCoinTime");

  ::EnvironmentWinPanel* win = EnvironmentWinPanel();
  if (amountOfCoins != 0) {
    if (win) win->Show(level);
  } else {
    // With no coins there is no count to wait for, so input comes back at once.
    UITouchHandler::Enabled = true;
    if (win) win->ShowNul(level);
  }
  if (Collider* trigger = coinsGatherTrigger.Get()) {
    // It now lies inside the car park: off, so that no car crossing it takes it for a road.
    trigger->SetEnabled(false);
    if (win) trigger->transform().SetPosition(win->CoinGatherPoint());
  }
  AddCoinF(amountOfCoins);
}

void EnvironmentController::AddCoinF(int amount) {
  if (amount <= 0) {
    if (::EnvironmentWinPanel* win = EnvironmentWinPanel()) win->ShowButtonsNul();
    return;
  }
  // Schedules one call per coin instead of a loop over time: three coins arrive at 0, 1 and 2
  // intervals. CollectCoin relies on exactly this many calls to reach its total.
  for (int i = 0; i < amount; ++i) Invoke("CollectCoin", static_cast<float>(i) * kCoinInterval);
}

void EnvironmentController::CollectCoin() {
  // Raised before the pitch is computed, so the last coin plays at the highest pitch.
  collectedAmount += 1;
  GameAudioController::PlayFinalCoinCollect(CoinPitch(collectedAmount, winAmountOfCoins));
  ::EnvironmentWinPanel* win = EnvironmentWinPanel();
  if (win) {
    win->BounceCoin();
    win->SetCoinsAmount(collectedAmount);
  }
  // Equality is enough because the count starts at 0 and rises by one per call, so it meets the
  // total exactly once.
  if (collectedAmount != winAmountOfCoins) return;
  // The first count ends by offering the buttons and credits nothing; only the count after a
  // rewarded video goes on to leave the screen by itself.
  if (!additionalCoinsAnimation) {
    if (win) win->ShowButtons();
    return;
  }
  // The tripled count's end is one of the win screen's ways out.
  if (!UITouchHandler::TryLeaveWin()) return;
  // Tells CollectCoinTime that this exit is already claimed and its coins credited, so it does not
  // try to claim it a second time.
  leavingWin_ = true;
  UITouchHandler::Enabled = true;
  CollectCoins();
  Invoke("CollectCoinTime", 1.0f);
}

void EnvironmentController::CollectCoins() {
  // Stops the count even when the coins were credited before, so no coin can tick on a closed
  // screen.
  StopCount();
  if (coinsCredited_) return;
  // Set before the credit and cleared only by the next ShowWinPanel, so one win pays out at most
  // once whichever exits call this.
  coinsCredited_ = true;
  GameController::CollectCoins(winAmountOfCoins);
}

void EnvironmentController::CollectCoinTime() {
  if (!leavingWin_) {
    // Called by name from elsewhere: it leaves the win screen only if nothing else has.
    if (!UITouchHandler::TryLeaveWin()) return;
    CollectCoins();
  }
  // Cleared before moving on, so a further call by name has to claim the exit again.
  leavingWin_ = false;
  GameController::NextLevelNoAds(true);
}

void EnvironmentController::CollectCoinNol() {
  if (::EnvironmentWinPanel* win = EnvironmentWinPanel()) win->ShowButtonsNul();
}

void EnvironmentController::GetX3Click() {
  // One press per win, and none once the screen is being left.
  if (offerPressed_ || !IsWinOpen(winSerial_)) return;
  // Set before the video is requested, so further presses are ignored while the answer is pending.
  offerPressed_ = true;
  if (::EnvironmentWinPanel* win = EnvironmentWinPanel())
    if (ui::Button* offer = win->getX3Button.Get()) offer->gameObject()->SetActive(false);
  Log::Info("FFss ");
  if (!GameController::NoAds()) AdsManager::HideBanner();
  // The controller may be gone by the time the video ends, for example after a skin swap, so the
  // callback holds a checked reference instead of `this`. The serial is copied because winSerial_
  // may have moved on by then.
  Ref<EnvironmentController> self(this);
  const int win = winSerial_;
  AdsManager::ShowRewardBasedVideo(AdsManager::Settings().rewardedVideoType, [self, win](bool hasReward) {
    if (EnvironmentController* environment = self.Get()) environment->OnX3Answer(hasReward, win);
  });
  Analytics::LogEvent("get_click");
}

void EnvironmentController::OnX3Answer(bool hasReward, int win) {
  Log::Info(std::string("rew ret ") + BoolText(hasReward));
  // An answer for a win screen that has closed meanwhile changes nothing.
  if (!IsWinOpen(win)) return;
  if (hasReward) {
    GameController::TurnsAfterRewardVideo = 0;
    // With 20 coins won and "+40" on the label the total becomes 60. The count then restarts from
    // 0 and the whole 60 is credited at its end, which is right because the first count credited
    // nothing.
    winAmountOfCoins += TripledExtra();
    collectedAmount = 0;
    AddCoinF(winAmountOfCoins);
    // Makes the end of this second count leave the win screen instead of showing the buttons
    // again.
    additionalCoinsAnimation = true;
    UITouchHandler::Enabled = true;
    Log::Info(std::string("FF ") + BoolText(hasReward));
    return;
  }
  // No video: the coins already counted are still the player's.
  if (!UITouchHandler::TryLeaveWin()) return;
  leavingWin_ = true;
  // winAmountOfCoins is still the plain win here, so that amount is credited, and the next level
  // follows after 1 s.
  CollectCoins();
  Invoke("CollectCoinTime", 1.0f);
  Log::Info(std::string("FF else ") + BoolText(hasReward));
}

void EnvironmentController::GetX3ClickTime() {}

// --- Lose and start panels ----------------------------------------------------------------------------

void EnvironmentController::ShowLosePanel(const Level* level) {
  // Clears the count's fields, which the win screen shares. Input stays off until CloseLosePanel
  // turns it back on.
  additionalCoinsAnimation = false;
  collectedAmount = 0;
  UITouchHandler::Enabled = false;
  if (::EnvironmentLosePanel* lose = EnvironmentLosePanel()) {
    lose->Show(level);
    lose->ShowButtons();
  }
}

void EnvironmentController::CloseLosePanel(const Level* /*level*/) {
  UITouchHandler::Enabled = true;
  if (::EnvironmentLosePanel* lose = EnvironmentLosePanel()) lose->HideloseCanvas();
}

void EnvironmentController::ShowStartPanel() {
  if (::EnvironmentStartPanel* start = EnvironmentStartPanel()) start->ShowStartPanel();
}

// --- Video buttons of the screen ------------------------------------------------------------------------

void EnvironmentController::GetContinueClick() {
  // The callback captures nothing and works only on shared state and objects found by name, so it
  // does not depend on this controller still existing.
  AdsManager::ShowRewardBasedVideo(AdsManager::Settings().rewardedVideoType, [](bool hasReward) {
    // Without a reward the swipe panel stays open and nothing else changes.
    if (!hasReward) return;
    GameController::TurnsAfterRewardVideo = 0;
    UITouchHandler::Enabled = true;
    SceneUi::Close(SceneUi::Find<Animator>("PanelSwipe"));
  });
  Analytics::LogEvent("continue_click");
}

void EnvironmentController::GetBonus1Click() { OfferBonus(kBonus1Offer); }
void EnvironmentController::GetBonus2Click() { OfferBonus(kBonus2Offer); }
void EnvironmentController::GetBonus3Click() { OfferBonus(kBonus3Offer); }
void EnvironmentController::CloseSwipe() { Analytics::LogEvent("close_swipe"); }

// --- Panels on this object --------------------------------------------------------------------------------

::EnvironmentWinPanel* EnvironmentController::EnvironmentWinPanel() const {
  // The leading `::` is needed because inside this class the plain name means the method, not the
  // panel type. The fallback lookup also serves calls made before Awake has filled the cache; the
  // result can still be null, so callers test it.
  if (::EnvironmentWinPanel* win = winPanel_.Get()) return win;
  return GetComponent<::EnvironmentWinPanel>();
}

::EnvironmentLosePanel* EnvironmentController::EnvironmentLosePanel() const {
  if (::EnvironmentLosePanel* lose = losePanel_.Get()) return lose;
  return GetComponent<::EnvironmentLosePanel>();
}

::EnvironmentStartPanel* EnvironmentController::EnvironmentStartPanel() const {
  if (::EnvironmentStartPanel* start = startPanel_.Get()) return start;
  return GetComponent<::EnvironmentStartPanel>();
}

ENGINE_REGISTER_TYPE(EnvironmentController);
