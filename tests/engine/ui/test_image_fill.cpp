// Image geometry: fill amounts and fill methods, preserveAspect, nine-slicing,
// and the colour an image draws with (tint and canvas-group alpha).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;
using ui::FillMethod;

// Shoelace sum over the four edges in x and y; z is ignored. The sum is twice the signed area, so
// the absolute value makes winding irrelevant. A 200 x 100 rect sums to 40000 either way round and
// gives 20000. A repeated corner adds nothing, so a triangle stored as a quad is measured
// correctly.
float QuadArea(const ui::UiQuad& q) {
  float a = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Vector3& p = q.corners[i];
    const Vector3& n = q.corners[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

bool InConvex(const ui::UiQuad& q, Vector2 p) {
  // Inside (or on) a convex, possibly degenerate, quad given clockwise or anticlockwise.
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector3& a = q.corners[i];
    const Vector3& b = q.corners[(i + 1) % 4];
    // Two equal corners form an edge with no direction, which cannot say which side the point lies
    // on.
    if (a.x == b.x && a.y == b.y) continue;
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // The cross product's sign tells the side of the edge. Values within 1e-4 of zero count for
    // neither side, so a point on an edge is accepted whichever way the quad winds.
    if (c > 1e-4f) ++pos;
    if (c < -1e-4f) ++neg;
  }
  return pos == 0 || neg == 0;
}

// The point must be in the same space as the corners. One containing quad is enough, and an empty
// mesh covers nothing.
bool Covers(const ui::UiMesh& mesh, Vector2 p) {
  for (const ui::UiQuad& q : mesh)
    if (InConvex(q, p)) return true;
  return false;
}

class ImageFillTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeScreenCanvas("Canvas");
    // 200 x 100 with its lower-left corner at the local origin, so unit points map simply.
    go = MakeRect("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0});
    image = go->AddComponent<ui::Image>();
  }
  // Applies every fill setting before building, so no case inherits one from the case before. The
  // origin is a plain int because its meaning depends on the method.
  void Fill(FillMethod method, int origin, bool clockwise, float amount) {
    image->SetType(ui::ImageType::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(origin);
    image->SetFillClockwise(clockwise);
    image->SetFillAmount(amount);
    // The mesh is shared by all calls in a test; quads left from an earlier fill would be added to
    // the area and could cover the wrong point.
    mesh.Clear();
    image->Populate(mesh, Color::White());
  }
  /// A point of the image's unit square in its rect.
  static Vector2 At(float u, float v) { return {u * 200.0f, v * 100.0f}; }

  GameObject* canvas = nullptr;
  GameObject* go = nullptr;
  ui::Image* image = nullptr;
  ui::UiMesh mesh;
};

// The amount is both the input and the expected share of the rect's area, so a case needs no
// separate expected size.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vector2 inside;   // unit-square point that must be drawn
  Vector2 outside;  // and one that must not
};

// Area and points check different mistakes: the area shows how much is drawn but not on which
// side, and the two points show the side but not the amount.
TEST_F(ImageFillTest, FillCoversItsShareFromItsOrigin) {
  using O = ui::FillOrigin;
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, O::Left, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from the right", FillMethod::Horizontal, O::Right, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from the bottom", FillMethod::Vertical, O::Bottom, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
      {"vertical from the top", FillMethod::Vertical, O::Top, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      {"radial 360 from the bottom, clockwise: lower left", FillMethod::Radial360, O::Radial360Bottom, true, 0.25f,
       {0.25f, 0.25f}, {0.75f, 0.25f}},
      {"radial 360 from the bottom, anticlockwise: lower right", FillMethod::Radial360, O::Radial360Bottom, false, 0.25f,
       {0.75f, 0.25f}, {0.25f, 0.25f}},
      {"radial 360 from the top, half clockwise: right half", FillMethod::Radial360, O::Radial360Top, true, 0.5f,
       {0.75f, 0.6f}, {0.25f, 0.6f}},
      {"radial 360 from the left, three quarters", FillMethod::Radial360, O::Radial360Left, true, 0.75f,
       {0.75f, 0.25f}, {0.25f, 0.25f}},
      {"radial 360 from the right, a quarter clockwise: lower right", FillMethod::Radial360, O::Radial360Right, true,
       0.25f, {0.75f, 0.25f}, {0.75f, 0.75f}},
      {"radial 360 an eighth: up to the corner", FillMethod::Radial360, O::Radial360Bottom, true, 0.125f,
       {0.4f, 0.1f}, {0.1f, 0.4f}},
      {"radial 180 from the bottom, half: left half", FillMethod::Radial180, O::Radial180Bottom, true, 0.5f,
       {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"radial 90 from the lower left, half: upper triangle", FillMethod::Radial90, O::BottomLeft, true, 0.5f,
       {0.25f, 0.75f}, {0.75f, 0.25f}},
      {"radial 90 from the upper right, anticlockwise: starts along the top", FillMethod::Radial90, O::TopRight,
       false, 0.5f, {0.25f, 0.75f}, {0.75f, 0.25f}},
      {"radial 90 from the upper right, clockwise: starts along the right", FillMethod::Radial90, O::TopRight,
       true, 0.5f, {0.75f, 0.25f}, {0.25f, 0.75f}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.method, c.origin, c.clockwise, c.amount);
    float area = 0.0f;
    // Overlapping quads would be counted twice here, so the pieces of a radial fill must meet
    // without overlapping for the share to match.
    for (const ui::UiQuad& q : mesh) area += QuadArea(q);
    // A horizontal 0.3 draws 60 x 100 = 6000 of 20000. Radial angles must be taken in the unit
    // square, not the stretched rect: an eighth from the bottom reaches the corner, a triangle of
    // 100 x 50 / 2 = 2500, or 0.125. A true 45 degrees in the rect would stop at x = 50 and cover
    // only 0.0625.
    EXPECT_NEAR(area / (200.0f * 100.0f), c.amount, 1e-3f);
    EXPECT_TRUE(Covers(mesh, At(c.inside.x, c.inside.y)));
    EXPECT_FALSE(Covers(mesh, At(c.outside.x, c.outside.y)));
  }
}

TEST_F(ImageFillTest, EmptyAndFullFills) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
    SCOPED_TRACE(static_cast<int>(m));
    Fill(m, 0, true, 0.0f);
    // Nothing to draw means no quads at all, not quads of zero area.
    EXPECT_TRUE(mesh.empty());
    Fill(m, 0, true, 1.0f);
    float area = 0.0f;
    for (const ui::UiQuad& q : mesh) area += QuadArea(q);
    EXPECT_NEAR(area, 200.0f * 100.0f, 0.5f);
  }
}

// NaN has to be handled on its own account: every ordered comparison with it is false, so a clamp
// written carelessly can let it through to the geometry. Here it must read back as 0.
TEST_F(ImageFillTest, FillAmountIsClamped) {
  const float in[] = {1.5f, -0.5f, NAN, 0.4f};
  const float out[] = {1.0f, 0.0f, 0.0f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    image->SetFillAmount(in[i]);
    EXPECT_FLOAT_EQ(image->fillAmount(), out[i]);
  }
}

TEST_F(ImageFillTest, FilledPartTakesTheMatchingPartOfTheSprite) {
  Texture texture(64, 32);
  Sprite sprite(&texture, Rect(32, 0, 32, 32));  // the right half of the texture
  image->SetSprite(&sprite);
  Fill(FillMethod::Horizontal, ui::FillOrigin::Left, true, 0.5f);
  // Stops the test before mesh[0] is read from an empty mesh.
  ASSERT_EQ(mesh.size(), 1u);
  EXPECT_EQ(mesh[0].texture, &texture);
  EXPECT_NEAR(mesh[0].uvs[0].x, 0.5f, 1e-5f);
  // The sprite spans u 0.5 to 1.0 of the texture, so its left half ends at 0.5 + 0.5 * 0.5 = 0.75.
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_NEAR(mesh[0].uvs[2].x, 0.75f, 1e-5f);
  // A full radial fill may be cut into several pieces, so only the range is checked: no piece may
  // sample the texture's other half.
  Fill(FillMethod::Radial360, ui::FillOrigin::Radial360Bottom, true, 1.0f);
  for (const ui::UiQuad& q : mesh)
    for (const Vector2& uv : q.uvs) {
      EXPECT_GE(uv.x, 0.5f - 1e-5f);
      EXPECT_LE(uv.x, 1.0f + 1e-5f);
    }
}

TEST_F(ImageFillTest, PreserveAspectFitsTheSpriteAroundThePivot) {
  Texture texture(32, 32);
  Sprite sprite(&texture, Rect(0, 0, 32, 32));
  image->SetSprite(&sprite);
  image->SetPreserveAspect(true);
  // The fixture's pivot is the lower-left corner; moving it to the middle makes the local rect run
  // from -100 to 100 and -50 to 50.
  go->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.5f});
  mesh.Clear();
  image->Populate(mesh, Color::White());
  ASSERT_EQ(mesh.size(), 1u);
  // 200 x 100 holds a 100 x 100 square, centred.
  EXPECT_NEAR(mesh[0].corners[0].x, -50.0f, 1e-3f);
  EXPECT_NEAR(mesh[0].corners[2].x, 50.0f, 1e-3f);
  EXPECT_NEAR(mesh[0].corners[0].y, -50.0f, 1e-3f);
}

TEST_F(ImageFillTest, SlicedImagesKeepTheirBorders) {
  Texture texture(32, 32);
  Sprite sprite(&texture, Rect(0, 0, 32, 32));
  sprite.border = {8, 8, 8, 8};
  image->SetSprite(&sprite);
  image->SetType(ui::ImageType::Sliced);
  mesh.Clear();
  image->Populate(mesh, Color::White());
  // Three columns by three rows, with the lower-left piece first.
  ASSERT_EQ(mesh.size(), 9u);
  // The lower-left corner piece keeps 8 x 8 units and the sprite's 8-pixel corner.
  EXPECT_NEAR(mesh[0].corners[2].x - mesh[0].corners[0].x, 8.0f, 1e-3f);
  EXPECT_NEAR(mesh[0].corners[2].y - mesh[0].corners[0].y, 8.0f, 1e-3f);
  // 8 of the sprite's 32 pixels is 0.25 of the texture.
  EXPECT_NEAR(mesh[0].uvs[2].x, 0.25f, 1e-5f);
  // Smaller than its borders: they shrink to fit instead of folding over.
  go->GetComponent<ui::RectTransform>()->SetSizeDelta({10, 10});
  mesh.Clear();
  image->Populate(mesh, Color::White());
  // A negative width would mean that the left and right borders had crossed.
  for (const ui::UiQuad& q : mesh) EXPECT_GE(q.corners[2].x - q.corners[0].x, 0.0f);
  // Two 8-unit borders need 16 units but have 10, so each shrinks to 8 * 10 / 16 = 5.
  EXPECT_NEAR(mesh[0].corners[2].x - mesh[0].corners[0].x, 5.0f, 1e-3f);
}

TEST_F(ImageFillTest, DrawColourCombinesColourTintAndGroupAlpha) {
  image->SetColor({1.0f, 0.5f, 0.5f, 0.8f});
  image->SetTransitionTint({0.5f, 1.0f, 1.0f, 1.0f});
  ui::UiRenderer renderer;
  // Red is 1 * 0.5, green 0.5 * 1, and alpha 0.8 * 1 * 0.5 = 0.4, the last factor being the group
  // alpha passed in.
  renderer.Collect(*image, 0.5f, mesh);
  ASSERT_EQ(mesh.size(), 1u);
  EXPECT_NEAR(mesh[0].color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh[0].color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh[0].color.a, 0.4f, 1e-5f);
  // The element's own colour is untouched by the tint (animators own it).
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);
  // Colours are stored as given; only drawing clamps.
  image->SetColor({2.0f, 0.0f, 0.0f, 170.0f});
  EXPECT_FLOAT_EQ(image->alpha(), 170.0f);
  // With the earlier tint, red would come to 2 * 0.5 = 1 and pass even without clamping; a white
  // tint makes the check count.
  image->SetTransitionTint(Color::White());
  // The mesh is not cleared first, yet mesh[0] must show the new colour, so Collect has to replace
  // the old contents.
  renderer.Collect(*image, 1.0f, mesh);
  EXPECT_FLOAT_EQ(mesh[0].color.r, 1.0f);
  EXPECT_FLOAT_EQ(mesh[0].color.a, 1.0f);
}

TEST_F(ImageFillTest, GroupAlphasMultiplyDownTheTree) {
  auto* outer = canvas->AddComponent<ui::CanvasGroup>();
  outer->SetAlpha(0.5f);
  GameObject* child = MakeImage("Child", go, {0, 0}, {10, 10});
  auto* inner = go->AddComponent<ui::CanvasGroup>();
  inner->SetAlpha(0.5f);
  // The child has no group of its own; it takes 0.5 from its parent and 0.5 from the canvas, which
  // multiply to 0.25.
  EXPECT_FLOAT_EQ(ui::CanvasGroup::CombinedAlpha(*child), 0.25f);
  // The inner group now cuts off the outer one, leaving only its own 0.5.
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(ui::CanvasGroup::CombinedAlpha(*child), 0.5f);
  inner->SetAlpha(3.0f);  // stored, clamped when used
  EXPECT_FLOAT_EQ(inner->alpha(), 3.0f);
  EXPECT_FLOAT_EQ(ui::CanvasGroup::CombinedAlpha(*child), 1.0f);
}

}  // namespace
}  // namespace ui_test
