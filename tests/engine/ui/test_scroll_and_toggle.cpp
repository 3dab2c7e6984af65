// Scrollbars, scroll views and sprite toggles, driven by code and by the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;
using ::testing::ElementsAre;

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeScreenCanvas("Canvas");
  }
  /// A scrollbar of `size` (canvas units) at the centre, with a sliding area and a handle.
  ui::Scrollbar* MakeScrollbar(Vector2 size, ui::ScrollbarDirection direction, Vector2 position = {}) {
    GameObject* bar = MakeImage("Bar", canvas, position, size);
    GameObject* area = MakeRect("Area", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    handle->AddComponent<ui::Image>();
    auto* sb = bar->AddComponent<ui::Scrollbar>();
    sb->SetDirection(direction);
    sb->SetHandleRect(handle->GetComponent<ui::RectTransform>());
    sb->onValueChanged.AddListener(sb, [this](float v) { values.push_back(v); });
    return sb;
  }

  GameObject* canvas = nullptr;
  std::vector<float> values;
};

TEST_F(ScrollTest, ScrollbarValueIsCleanedAndChangesAreAnnounced) {
  ui::Scrollbar* sb = MakeScrollbar({400, 40}, ui::ScrollbarDirection::LeftToRight);
  sb->SetValue(0.4f);
  sb->SetValue(0.4f);  // no change, no event
  sb->SetValue(7.0f);
  sb->SetValue(NAN);
  sb->SetValueWithoutNotify(0.9f);
  sb->SetNumberOfSteps(5);  // 0.9 snaps to 1.0 and that is a change
  sb->SetValue(0.3f);       // snaps to 0.25
  EXPECT_THAT(values, ElementsAre(0.4f, 1.0f, 0.0f, 1.0f, 0.25f));
}

struct HandleCase {
  ui::ScrollbarDirection direction;
  float value, size;
  Vector2 anchorMin, anchorMax;
};

TEST_F(ScrollTest, TheHandleShowsValueAndSize) {
  using D = ui::ScrollbarDirection;
  const HandleCase cases[] = {
      {D::LeftToRight, 0.0f, 0.25f, {0, 0}, {0.25f, 1}},
      {D::LeftToRight, 1.0f, 0.25f, {0.75f, 0}, {1, 1}},
      {D::RightToLeft, 1.0f, 0.25f, {0, 0}, {0.25f, 1}},
      {D::BottomToTop, 0.5f, 0.5f, {0, 0.25f}, {1, 0.75f}},
      {D::TopToBottom, 0.0f, 0.2f, {0, 0.8f}, {1, 1}},
  };
  ui::Scrollbar* sb = MakeScrollbar({400, 400}, D::LeftToRight);
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    sb->SetDirection(c.direction);
    sb->SetSize(c.size);
    sb->SetValue(c.value);
    auto* h = sb->handleRect();
    EXPECT_NEAR(h->anchorMin().x, c.anchorMin.x, 1e-5f);
    EXPECT_NEAR(h->anchorMin().y, c.anchorMin.y, 1e-5f);
    EXPECT_NEAR(h->anchorMax().x, c.anchorMax.x, 1e-5f);
    EXPECT_NEAR(h->anchorMax().y, c.anchorMax.y, 1e-5f);
  }
}

TEST_F(ScrollTest, DraggingTheHandleMovesTheValue) {
  // 400 units wide at the centre: x 70..470; the handle is a quarter (100 units), travel 300.
  ui::Scrollbar* sb = MakeScrollbar({400, 40}, ui::ScrollbarDirection::LeftToRight);
  sb->SetSize(0.25f);
  sb->SetValue(0.0f);
  values.clear();
  Step();
  DragFromTo({100, 480}, {250, 480});  // grabbed 20 units left of the handle's centre, moved 150
  EXPECT_NEAR(sb->value(), 0.5f, 1e-3f);
  // Pressing the track makes the handle jump there (centred on the pointer).
  ClickAt({420, 480});
  EXPECT_NEAR(sb->value(), (420.0f - 70.0f - 50.0f) / 300.0f, 1e-3f);
  sb->SetInteractable(false);
  ClickAt({100, 480});
  EXPECT_NEAR(sb->value(), (420.0f - 70.0f - 50.0f) / 300.0f, 1e-3f);
}

/// A 300 x 300 viewport at the centre with content three times as tall, hanging from its top.
class ScrollRectTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    view = MakeImage("View", canvas, {0, 0}, {300, 300});  // x 120..420, y 330..630
    content = MakeRect("ContentCameraScroll", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 900}, {0.5f, 1});
    content->AddComponent<ui::Image>();
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    scroll->SetInertia(false);
    bar = MakeScrollbar({20, 300}, ui::ScrollbarDirection::BottomToTop, {200, 0});  // beside the view
    scroll->SetScrollbars(nullptr, bar);
    scroll->onValueChanged.AddListener(scroll, [this](Vector2 p) { positions.push_back(p.y); });
    Step();
    values.clear();
    positions.clear();
  }
  float ContentY() const { return content->GetComponent<ui::RectTransform>()->anchoredPosition().y; }

  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::Scrollbar* bar = nullptr;
  std::vector<float> positions;
};

TEST_F(ScrollRectTest, ScrollbarsFollowContentMovedByCode) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
  EXPECT_NEAR(bar->size(), 300.0f / 900.0f, 1e-4f);
  // The game restores a saved scroll by setting the content's anchored position.
  content->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 300});
  Step();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  ASSERT_EQ(values.size(), 1u);  // the scrollbar's listeners heard it
  EXPECT_NEAR(values[0], 0.5f, 1e-4f);
  ASSERT_EQ(positions.size(), 1u);
  Step(3);  // nothing moved: nothing more is announced
  EXPECT_EQ(values.size(), 1u);
  EXPECT_EQ(positions.size(), 1u);
}

TEST_F(ScrollRectTest, TheScrollbarMovesTheContent) {
  bar->SetValue(0.0f);  // the bottom
  EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.75f);
  EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
  Step();
  EXPECT_NEAR(bar->value(), 0.75f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingScrollsAndStopsAtTheEnds) {
  DragFromTo({270, 400}, {270, 500});
  EXPECT_NEAR(ContentY(), 100.0f, 1e-3f);
  DragFromTo({270, 340}, {270, 940});  // pulled far past the bottom: held at the end (Clamped)
  EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
  Step();
  EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
  DragFromTo({270, 600}, {270, 350});  // back down past the top
  EXPECT_NEAR(ContentY(), 350.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterTheRelease) {
  scroll->SetMovementType(ui::MovementType::Elastic);
  DragFromTo({270, 500}, {270, 400});  // pulled 100 down past the top
  EXPECT_LT(ContentY(), 0.0f);
  EXPECT_GT(ContentY(), -100.0f);  // stretched less than the pointer moved
  Step(60);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AButtonInsideTheContentClicksOnATapButNotOnADrag) {
  GameObject* item = MakeRect("Item", content, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 80});  // y 490..570 on screen
  item->AddComponent<ui::Image>();
  auto* b = item->AddComponent<ui::Button>();
  int clicks = 0;
  b->onClick.AddListener(b, [&] { ++clicks; });
  Step();
  ClickAt({270, 530});
  EXPECT_EQ(clicks, 1);
  DragFromTo({270, 530}, {270, 600});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPressed());
  EXPECT_NEAR(ContentY(), 70.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AMaskedViewportHidesContentOutsideItFromThePointer) {
  // An item half scrolled out of the top of the viewport (screen y 590..670; the view ends at 630).
  GameObject* item = MakeRect("Item", content, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 80});
  item->AddComponent<ui::Image>();
  auto* b = item->AddComponent<ui::Button>();
  int clicks = 0;
  b->onClick.AddListener(b, [&] { ++clicks; });
  content->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 100});
  Step();
  ClickAt({270, 650});
  EXPECT_EQ(clicks, 1);  // no mask: the part outside the view still catches the pointer
  view->AddComponent<ui::RectMask2D>();
  ClickAt({270, 650});
  EXPECT_EQ(clicks, 1);
  ClickAt({270, 610});  // the part of it still inside the view
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, ASpriteToggleFlipsOnATapAndShowsItsState) {
  Texture texture(2, 1);
  Sprite on(&texture, Rect(0, 0, 1, 1)), off(&texture, Rect(1, 0, 1, 1));
  GameObject* go = MakeImage("Sound", canvas, {0, 0}, {80, 80});
  auto* toggle = go->AddComponent<ui::Toggle>();
  toggle->SetSprites(&on, &off);
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener(toggle, [&](bool v) { changes.push_back(v); });
  EXPECT_EQ(go->GetComponent<ui::Image>()->sprite(), &on);
  Step();
  ClickAt({270, 480});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(go->GetComponent<ui::Image>()->sprite(), &off);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(go->GetComponent<ui::Image>()->sprite(), &on);
  toggle->SetInteractable(false);
  ClickAt({270, 480});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_THAT(changes, ElementsAre(false));
}

}  // namespace
}  // namespace ui_test
