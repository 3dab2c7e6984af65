// Rect transform layout: anchors, pivot, offsets, parent changes, and screen
// canvases fitted to windows of different sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/scene_file.h"

#include "engine/render/screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;
using ui::RectTransform;

#define EXPECT_VEC2(v, ex, ey)      \
  do {                              \
    EXPECT_NEAR((v).x, (ex), 1e-3f); \
    EXPECT_NEAR((v).y, (ey), 1e-3f); \
  } while (0)

#define EXPECT_RECT(r, ex, ey, ew, eh)   \
  do {                                   \
    EXPECT_NEAR((r).x, (ex), 1e-2f);      \
    EXPECT_NEAR((r).y, (ey), 1e-2f);      \
    EXPECT_NEAR((r).width, (ew), 1e-2f);  \
    EXPECT_NEAR((r).height, (eh), 1e-2f); \
  } while (0)

class RectLayoutTest : public UiTest {
 protected:
  /// A plain 400 x 200 parent rect with its pivot in the middle: its rect is (-200, -100, 400, 200).
  GameObject* MakeParent() { return MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200}); }
};

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 localPosition;
  Rect rect;
  Vector2 offsetMin, offsetMax;
};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeGiveTheRectAndPlacement) {
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {-40, -5}, {60, 45}},
      {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {-195, -95}, {0, 0, 100, 50}, {5, 5}, {105, 55}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {10, 10}, {-10, -10}},
      {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90}, {-50, -50, 50, 50}, {-60, -60}, {-10, -10}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {0, 95}, {-200, -40, 400, 40}, {0, -45}, {0, -5}},
      {"pivot outside the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 0}, {0, 0}, {10, 10}, {0, 0}, {-20, 0, 10, 10}, {-20, 0}, {-10, 10}},
  };
  GameObject* parent = MakeParent();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    auto* rt = go->GetComponent<RectTransform>();
    Vector3 lp = go->transform().localPosition();
    EXPECT_VEC2(lp, c.localPosition.x, c.localPosition.y);
    EXPECT_RECT(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_VEC2(rt->anchoredPosition(), c.anchoredPosition.x, c.anchoredPosition.y);
    EXPECT_VEC2(rt->offsetMin(), c.offsetMin.x, c.offsetMin.y);
    EXPECT_VEC2(rt->offsetMax(), c.offsetMax.x, c.offsetMax.y);
  }
}

TEST_F(RectLayoutTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
  GameObject* parent = MakeParent();
  GameObject* corner = MakeRect("Corner", parent, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1});
  GameObject* fill = MakeRect("Fill", parent, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
  parent->GetComponent<RectTransform>()->SetSizeDelta({800, 600});
  // The corner keeps 10 units from the upper right; the fill keeps its 10-unit margin.
  EXPECT_VEC2(corner->transform().localPosition(), 390, 290);
  EXPECT_VEC2(corner->GetComponent<RectTransform>()->anchoredPosition(), -10, -10);
  EXPECT_RECT(fill->GetComponent<RectTransform>()->rect(), -390, -290, 780, 580);
  // The same after a pivot change of the parent: its rect moves, the children go with it.
  parent->GetComponent<RectTransform>()->SetPivot({0, 0});
  EXPECT_VEC2(corner->transform().localPosition(), 790, 590);
}

TEST_F(RectLayoutTest, TransformWritesReadBackAsAnchoredPosition) {
  // Animators and tweens move the transform; the rect must see the same place.
  GameObject* parent = MakeParent();
  GameObject* go = MakeRect("Moved", parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  go->transform().SetLocalPosition({-150, -50, 3});
  EXPECT_VEC2(go->GetComponent<RectTransform>()->anchoredPosition(), 50, 50);
  // ... and survives the next layout pass.
  Step();
  EXPECT_VEC2(go->GetComponent<RectTransform>()->anchoredPosition(), 50, 50);
  EXPECT_FLOAT_EQ(go->transform().localPosition().z, 3.0f);
}

TEST_F(RectLayoutTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  GameObject* parent = MakeParent();
  auto* rt = MakeRect("Panel", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->GetComponent<RectTransform>();
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_VEC2(rt->offsetMin(), 10, 20);
  EXPECT_VEC2(rt->offsetMax(), -30, -40);
  EXPECT_VEC2(rt->sizeDelta(), -40, -60);
  Vector3 corners[4];
  rt->GetLocalCorners(corners);
  // Lower left and upper right corners in the parent's space.
  Vector3 lp = rt->transform().localPosition();
  EXPECT_NEAR(corners[0].x + lp.x, -190.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y + lp.y, -80.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x + lp.x, 170.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y + lp.y, 60.0f, 1e-3f);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
  EXPECT_NEAR(rt->rect().width, 100.0f, 1e-3f);
}

TEST_F(RectLayoutTest, ReparentedElementsKeepTheirAnchoredPositionInTheNewParent) {
  GameObject* canvas = MakeScreenCanvas("Canvas");
  GameObject* a = MakeRect("Parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
  GameObject* b = MakeRect("Other", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}, {0, 0});
  GameObject* go = MakeRect("Item", a, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
  go->transform().SetParent(&b->transform(), false);
  Step();  // the frame's layout pass places it against the new parent
  EXPECT_VEC2(go->GetComponent<RectTransform>()->anchoredPosition(), -5, -5);
  EXPECT_VEC2(go->transform().localPosition(), 95, 95);
}

TEST_F(RectLayoutTest, WorldCornersFollowTheTransformChain) {
  // A world canvas: 0.01 world units per canvas unit, lying flat (turned 90 degrees about x).
  GameObject* canvasGo = GameObject::Create("World");
  canvasGo->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  auto* root = canvasGo->GetComponent<RectTransform>();
  root->SetPivot({0, 0});
  root->SetSizeDelta({300, 400});
  canvasGo->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  canvasGo->transform().SetLocalEulerAngles({90, 0, 0});
  canvasGo->transform().SetLocalPosition({0, 0.01f, 0});
  GameObject* item = MakeRect("Item", canvasGo, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});
  Vector3 c[4];
  item->GetComponent<RectTransform>()->GetWorldCorners(c);
  // Canvas x runs along world x, canvas y along world z.
  EXPECT_NEAR(c[2].x, 3.0f, 1e-4f);
  EXPECT_NEAR(c[2].z, 4.0f, 1e-4f);
  EXPECT_NEAR(c[0].x, 2.0f, 1e-4f);
  EXPECT_NEAR(c[0].z, 3.0f, 1e-4f);
  EXPECT_NEAR(c[0].y, 0.01f, 1e-4f);
}

// --- Screen canvases at two window sizes ------------------------------------------------

struct WindowCase {
  int width, height;
  float match;
  float scale;  // expected window pixels per canvas unit
};

TEST_F(RectLayoutTest, ScreenCanvasScalesTheReferenceLayoutToTheWindow) {
  const WindowCase cases[] = {
      {540, 960, 0.0f, 0.5f},           // the small phone: half the reference
      {1080, 1920, 0.0f, 1.0f},         // the reference itself
      {1920, 1080, 0.0f, 1920 / 1080.0f},  // landscape, fitting the width
      {1920, 1080, 1.0f, 1080 / 1920.0f},  // landscape, fitting the height
      {1536, 2048, 0.5f, std::sqrt((1536 / 1080.0f) * (2048 / 1920.0f))},  // halfway, on a log scale
  };
  GameObject* canvas = MakeScreenCanvas("Canvas", {1080, 1920});
  auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
  GameObject* corner = MakeRect("Close", canvas, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
  GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0});
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400});
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    scaler->matchWidthOrHeight = c.match;
    Resize(c.width, c.height);
    const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_NEAR(canvas->GetComponent<ui::Canvas>()->scaleFactor(), s, 1e-4f);
    Rect root = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(root.width, w / s, 0.01f);
    EXPECT_NEAR(root.height, h / s, 0.01f);
    Rect r = WorldRect(corner);  // screen pixels
    EXPECT_RECT(r, w - 20 * s - 200 * s, h - 20 * s - 100 * s, 200 * s, 100 * s);
    r = WorldRect(bar);
    EXPECT_RECT(r, 0, 0, w, 150 * s);
    r = WorldRect(panel);
    EXPECT_RECT(r, w / 2 - 300 * s, h / 2 + 100 * s - 200 * s, 600 * s, 400 * s);
  }
}

TEST_F(RectLayoutTest, ConstantPixelSizeCanvasUsesItsScaleFactor) {
  GameObject* canvas = MakeScreenCanvas("Canvas");
  auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2.0f;
  Resize(540, 960);
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width, 270.0f, 1e-3f);
  // A nonsensical reference falls back to one pixel per unit instead of dividing by zero.
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {0, 0};
  Step();
  EXPECT_FLOAT_EQ(canvas->GetComponent<ui::Canvas>()->scaleFactor(), 1.0f);
}

TEST_F(RectLayoutTest, ElementsLoadedFromASceneFileLayOutAgainstTheFittedCanvas) {
  nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Canvas", "components": [
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]},
        {"type": "Canvas"}],
     "children": [
        {"name": "Level", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -40], "sizeDelta": [300, 120]}]}]}]})");
  ASSERT_TRUE(SceneFile::BuildScene(doc, "test"));
  Step();
  // 540 x 960 is half the reference: 150 x 60 pixels, 20 pixels below the top, centred.
  Rect r = WorldRect(GameObject::Find("Level"));
  EXPECT_RECT(r, 195, 880, 150, 60);
}

}  // namespace
}  // namespace ui_test
