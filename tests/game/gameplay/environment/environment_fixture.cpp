// Fixture for the environment tests: wiring "EnvironmentZone" and its panels.
#include "tests/game/gameplay/environment/environment_fixture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/ads/ads_manager.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

namespace environment_test {
namespace {

// The objects added to the scene by this fixture hang below the zone, directly or through a
// canvas, so a test that instantiates the zone gets its own set of them.
GameObject* Child(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}

// The rect is added before any graphic or button the caller chains on, because RectOf and the star
// panel look it up with GetComponent.
GameObject* UiChild(const std::string& name, GameObject* parent) {
  GameObject* o = Child(name, parent);
  o->AddComponent<ui::RectTransform>();
  return o;
}

/// A flat world-space canvas with its fade group and rect.
GameObject* WorldCanvas(const std::string& name, GameObject* parent) {
  // The group starts at alpha 0, so a later alpha of 1 proves that a panel was faded in or copied
  // from one that was.
  GameObject* canvas = UiChild(name, parent);
  canvas->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  canvas->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
  return canvas;
}

}  // namespace

void EnvironmentTest::SetUp() {
  GameplayTest::SetUp();
  InstallPhysics(engine());
  AdsManager::ResetRewardedStandIn();
  BuildScene();

  // The zone and its four components come from the scene, so the lookup has to follow BuildScene.
  // The pointers are borrowed and are not valid once the scene is gone.
  GameObject* zone = Find("EnvironmentZone");
  env = zone->GetComponent<EnvironmentController>();
  win = zone->GetComponent<EnvironmentWinPanel>();
  lose = zone->GetComponent<EnvironmentLosePanel>();
  start = zone->GetComponent<EnvironmentStartPanel>();

  // Pairs an object name with the controller field it fills. Only the first entry spells out
  // std::pair, which fixes the element type for the braced ones. Roads and their end points are
  // not filled here, so the tests rely on the scene having wired them.
  for (auto [name, member] : {std::pair{"topEnvironment", &EnvironmentController::topEnvironment},
                              {"rightEnvironment", &EnvironmentController::rightEnvironment},
                              {"bottomEnvironment", &EnvironmentController::bottomEnvironment},
                              {"leftEnvironment", &EnvironmentController::leftEnvironment},
                              {"leftBorder", &EnvironmentController::leftBorder},
                              {"topBorder", &EnvironmentController::topBorder},
                              {"rightBorder", &EnvironmentController::rightBorder},
                              {"bottomBorder", &EnvironmentController::bottomBorder},
                              {"bottomParking", &EnvironmentController::bottomParking},
                              {"middleParking", &EnvironmentController::middleParking},
                              {"topParking", &EnvironmentController::topParking}})
    env->*member = Child(name, zone);
  // Two look lists get three entries each, indices 0 to 2. The skin test counts on index 5 being
  // out of range. Both lists reuse the names Look0 to Look2, so reach a look through its list and
  // not by name.
  for (auto* looks : {&env->SkinLeftEnvironment, &env->SkinTopRoad})
    for (int i = 0; i < 3; ++i) looks->push_back(Child("Look" + std::to_string(i), zone));
  // The fixture keeps pointers to the materials it hands to the controller, and PatternBlend,
  // FieldBlend and Tiling read back through them what the controller wrote.
  pattern = MakeAsset<Material>(R"({"type": "Material"})");
  field = MakeAsset<Material>(R"({"type": "Material"})");
  env->parkingPatternMaterial = pattern;
  env->parkingFieldMaterial = field;
  GameObject* gather = Child("CoinsGather", zone);
  env->coinsGatherTrigger = gather->AddComponent<BoxCollider>();

  GameObject* winCanvas = WorldCanvas("WinCanvas", zone);
  win->winCanvas = winCanvas->GetComponent<ui::Canvas>();
  win->winCanvasGroup = winCanvas->GetComponent<ui::CanvasGroup>();
  win->winCanvasRect = winCanvas->GetComponent<ui::RectTransform>();
  win->perfectText = UiChild("WinHeadline", winCanvas)->AddComponent<ui::Text>();
  win->coinImage = UiChild("CoinImage", winCanvas)->AddComponent<ui::Image>();
  win->starPanel = UiChild("StarPanel", winCanvas)->GetComponent<ui::RectTransform>();
  win->coinsText = UiChild("CoinsText", winCanvas)->AddComponent<ui::Text>();
  // Image, button and collider share one object, so hiding the offer hides all three. It starts
  // inactive, as does the decline text, so finding either active means the panel has shown it.
  GameObject* offer = UiChild("GetX3Button", winCanvas);
  offer->AddComponent<ui::Image>();
  win->getX3Button = offer->AddComponent<ui::Button>();
  win->buttonCollider = offer->AddComponent<BoxCollider>();
  offer->SetActive(false);
  win->getX3ButtonText = UiChild("GetX3ButtonText", winCanvas)->AddComponent<ui::Text>();
  GameObject* decline = UiChild("NoThanksText", winCanvas);
  win->noThanksText = decline->AddComponent<ui::Text>();
  decline->SetActive(false);

  GameObject* loseCanvas = WorldCanvas("LoseCanvas", zone);
  lose->loseCanvas = loseCanvas->GetComponent<ui::Canvas>();
  lose->loseCanvasGroup = loseCanvas->GetComponent<ui::CanvasGroup>();
  lose->loseCanvasRect = loseCanvas->GetComponent<ui::RectTransform>();
  lose->perfectText = UiChild("LoseHeadline", loseCanvas)->AddComponent<ui::Text>();
  GameObject* loseDecline = UiChild("NoThanksTextLose", loseCanvas);
  lose->noThanksText = loseDecline->AddComponent<ui::Text>();
  loseDecline->SetActive(false);

  GameObject* startCanvas = WorldCanvas("StartCanvas", zone);
  start->startCanvas = startCanvas->GetComponent<ui::Canvas>();
  start->startCanvasGroup = startCanvas->GetComponent<ui::CanvasGroup>();
  start->startCanvasRect = startCanvas->GetComponent<ui::RectTransform>();
  start->titleImage = UiChild("Title", startCanvas)->AddComponent<ui::Image>();
  start->tapToPlayText = UiChild("TapToPlay", startCanvas)->AddComponent<ui::Text>();
  // Unlike the win and lose canvases, which stay active at alpha 0, this one is switched off as a
  // whole.
  startCanvas->SetActive(false);

  // The first step has to come after all the wiring, because the game's start-up runs in it and
  // already uses the panels.
  Step();  // the game's start-up
  Advance(4.0f);  // past the first launch's opening zoom, which shows the start panel at its end
  // Coins, analytics events and log lines left by the start-up are wiped last, so a test counts
  // only what it causes itself.
  GameController::SetCoinsCount(0);
  Analytics::ClearSentEvents();
  log().Clear();
}

void EnvironmentTest::TearDown() {
  AdsManager::ResetRewardedStandIn();
  GameplayTest::TearDown();
}

const Level* EnvironmentTest::MakeLevel(int x, int y) {
  // The size is {columns, rows}: MakeLevel(6, 8) is 6 cells along x and 8 along z.
  nlohmann::json doc = {{"type", "Level"}, {"size", {x, y}}, {"swipe", 3}, {"swipe2", 5}, {"swipe3", 8}};
  return MakeAsset<Level>(doc.dump());
}

void EnvironmentTest::Advance(float seconds, float dt) {
  // Rounds to the nearest whole number of frames, because a float quotient can land just under an
  // integer and a plain cast would then drop a frame. The time stepped is therefore a multiple of
  // dt.
  Step(static_cast<int>(std::lround(seconds / dt)), dt);
}

void EnvironmentTest::Win(int coins, int x, int y) {
  GameController::WinStage = true;
  env->ShowWinPanel(MakeLevel(x, y), coins);
  // Puts the doubled amount into the text as a signed string: 12 coins give "+24".
  SetText("MoneyRandom", "+" + std::to_string(coins * 2));
}

// These three dereference the reference unchecked, so pass only fields that are set.
Vector3 EnvironmentTest::WorldOf(const Ref<GameObject>& o) { return o.Get()->transform().position(); }
Vector3 EnvironmentTest::LocalOf(const Ref<GameObject>& o) { return o.Get()->transform().localPosition(); }
Vector3 EnvironmentTest::ScaleOf(const Ref<GameObject>& o) { return o.Get()->transform().localScale(); }

// Accepts null and returns null, so a caller that dereferences the result needs a component that
// exists.
ui::RectTransform* EnvironmentTest::RectOf(Component* c) {
  return c ? c->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
}

void EnvironmentTest::PressNext() {
  GameObject* handler = Find("TouchHandler");
  // A fatal assertion leaves this helper only; the calling test carries on after it.
  ASSERT_NE(handler, nullptr);
  handler->GetComponent<UITouchHandler>()->NextB();
}

float EnvironmentTest::PatternBlend() const { return pattern->GetFloat(EnvironmentController::BLEND_ID); }
float EnvironmentTest::FieldBlend() const { return field->GetFloat(EnvironmentController::BLEND_ID); }
Vector4 EnvironmentTest::Tiling() const { return pattern->GetVector(EnvironmentController::TILING_ID); }

}  // namespace environment_test
