// Clips driving user-interface properties: element colours and alphas, a
// canvas group's alpha, an image's fill and a rect's placement.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/animator/animator_fixture.h"

using namespace engine;
using animator_test::AnimatorTest;

namespace {

// Plays clips whose curves name UI components and checks the values that arrive on those
// components. The first test goes the whole way through files: a scene names a controller, the
// controller names a clip, and the clip's curves reach the panel and its children by path. The
// animator then runs on engine frames, forwards and backwards. The second test binds a curve to a
// component the object lacks and checks that the clip's other curve still plays.
constexpr float kEps = 1e-4f;

TEST_F(AnimatorTest, PanelClipFadesItsGroupAndLabelFillsItsImageAndMovesItsRect) {
  // An empty or absent path means the animator's own object, here the panel; "Title" and "Bar" are
  // looked up below it. The part before the first dot names the component, the rest its property
  // or a single channel of it.
  WriteAsset("anim/ui_pop", R"({"type": "AnimationClip", "length": 1,
    "curves": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [1, 1]]},
               {"path": "Title", "property": "Text.color.a", "keys": [[0, 0], [1, 1]]},
               {"path": "Title", "property": "Text.color.r", "keys": [[0, 1], [1, 0]]},
               {"path": "Bar", "property": "Image.fillAmount", "keys": [[0, 0], [1, 0.8]]},
               {"path": "Bar", "property": "Image.color.g", "keys": [[0, 0], [1, 1]]},
               {"path": "Bar", "property": "RectTransform.anchoredPosition.y", "keys": [[0, -100], [1, 0]]},
               {"path": "Bar", "property": "RectTransform.sizeDelta.x", "keys": [[0, 10], [1, 30]]}]})");
  WriteAsset("anim/ui", R"({"type": "AnimatorController", "states": [{"name": "NoMoney", "clip": "anim/ui_pop"}]})");
  // The animator starts disabled, so nothing moves until the test enables it. The group's alpha is
  // 1 in the scene, so the 0.5 and 0 read later can only come from the clip.
  WriteAsset("scenes/ui", R"({"objects": [{"name": "PanelAds", "components": [{"type": "CanvasGroup", "alpha": 1},
      {"type": "Animator", "enabled": false, "controller": "anim/ui"}],
    "children": [{"name": "Title", "components": [{"type": "Text", "text": "Ads"}]},
                 {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("ui"));
  GameObject* panel = GameObject::Find("PanelAds");
  auto* group = panel->GetComponent<ui::CanvasGroup>();
  auto* title = panel->transform().Find("Title")->gameObject()->GetComponent<ui::Text>();
  GameObject* bar = panel->transform().Find("Bar")->gameObject();
  auto* image = bar->GetComponent<ui::Image>();
  auto* rect = bar->GetComponent<ui::RectTransform>();
  ASSERT_TRUE(group && title && image && rect);

  auto* animator = panel->GetComponent<Animator>();
  animator->SetEnabled(true);
  animator->SetSpeed(1.0f);
  animator->Play("NoMoney");
  // Five frames of 0.1 s reach the middle of the 1 s clip. Each value is then halfway between its
  // keys: the fill is 0.8 / 2 = 0.4, y is -100 / 2 = -50 and the width is (10 + 30) / 2 = 20.
  Step(5, 0.1f);  // frames longer than a third of a second are clamped
  EXPECT_NEAR(group->alpha(), 0.5f, kEps);
  EXPECT_NEAR(title->color().a, 0.5f, kEps);
  EXPECT_NEAR(title->color().r, 0.5f, kEps);
  EXPECT_FLOAT_EQ(title->color().g, 1.0f) << "channels the clip does not animate stay";
  EXPECT_NEAR(image->fillAmount(), 0.4f, kEps);
  EXPECT_NEAR(image->color().g, 0.5f, kEps);
  EXPECT_NEAR(rect->anchoredPosition().y, -50.0f, kEps);
  EXPECT_NEAR(rect->sizeDelta().x, 20.0f, kEps);

  animator->SetSpeed(-1.0f);
  animator->Play(0);
  // Ten frames cover the clip's full length, so the backward run gets to the first keys from
  // wherever it stood and stays there.
  Step(10, 0.1f);
  EXPECT_NEAR(group->alpha(), 0.0f, kEps);
  EXPECT_NEAR(title->color().a, 0.0f, kEps);
  EXPECT_NEAR(image->fillAmount(), 0.0f, kEps);
  // Every curve of the clip has to find its property, or this warning would be logged.
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "the curve is ignored"), 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

TEST_F(AnimatorTest, UiPropertyOnAnObjectWithoutThatElementIsReportedAndSkipped) {
  auto clip = std::make_unique<AnimationClip>();
  clip->AddCurve("", "Image.color.a", {{0.0f, 0.0f}, {1.0f, 1.0f}});
  clip->AddCurve("", "localScale.y", {{0.0f, 0.0f}, {1.0f, 1.0f}});
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("img", std::move(clip))));
  c->Rebuild();
  GameObject* o = nullptr;
  Animator* a = MakeAnimated("NoImage", static_cast<AnimatorController*>(AssetDatabase::Add("imgctrl", std::move(c))), &o);
  // Half of the 1 s clip brings the scale to 0.5, which shows that the unbound curve does not stop
  // its neighbour.
  a->Advance(0.5f);
  EXPECT_NEAR(o->transform().localScale().y, 0.5f, kEps);
  // The line names the animator's object, the clip, the property and the target object, so the bad
  // curve can be found from the log.
  EXPECT_EQ(log().Count("Animator on 'NoImage': clip 'img' animates 'Image.color.a' of 'NoImage', which has no such "
                        "property; the curve is ignored"),
            1);
}

}  // namespace
