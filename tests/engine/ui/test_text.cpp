// Labels with the real font: wrapping, alignment, best fit, rich-text
// segments, scripts the font lacks, and the cache that keeps an unchanged
// label free.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;
using ui::Text;

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!ui::FontLibrary::IsAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    canvas = MakeScreenCanvas("Canvas");  // one pixel per unit at 540 x 960
  }
  Text* Label(const std::string& text, Vector2 size, int fontSize = 30) {
    GameObject* go = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Text* t = go->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(text);
    return t;
  }
  static int CoveredPixels(const ui::CachedText& c) {
    int n = 0;
    const auto& px = c.texture->pixels();
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 0;
    return n;
  }

  GameObject* canvas = nullptr;
};

TEST_F(TextTest, LongTextWrapsAtTheRectWidthAndNewlinesBreak) {
  Text* t = Label("The quick brown fox jumps over the lazy dog", {200, 400});
  EXPECT_GE(t->lineCount(), 3);
  const ui::CachedText* c = t->cached();
  ASSERT_NE(c, nullptr);
  EXPECT_LE(c->block.width - 2 * c->block.pad, 200);
  EXPECT_GT(CoveredPixels(*c), 100);
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->lineCount(), 1);
  t->SetText("one\ntwo\n\nfour");
  EXPECT_EQ(t->lineCount(), 4);
  // A word longer than the line is broken inside rather than lost.
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
  t->SetText("Supercalifragilisticexpialidocious");
  EXPECT_GE(t->lineCount(), 2);
  EXPECT_LE(t->cached()->block.width - 2 * t->cached()->block.pad, 200);
}

TEST_F(TextTest, LinesPastTheRectAreDroppedUnlessItOverflows) {
  Text* t = Label("a\nb\nc\nd\ne", {200, 80});  // room for two 30-unit lines
  EXPECT_EQ(t->lineCount(), 2);
  t->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
  EXPECT_EQ(t->lineCount(), 5);
  // The first line always stays, even in a rect too low for it.
  t->SetVerticalOverflow(ui::VerticalWrapMode::Truncate);
  t->GetComponent<ui::RectTransform>()->SetSizeDelta({200, 5});
  EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRect) {
  Text* t = Label("Hi", {400, 100});
  ui::UiMesh mesh;
  auto quad = [&](ui::TextAnchor a) {
    t->SetAlignment(a);
    mesh.Clear();
    t->Populate(mesh, Color::White());
    EXPECT_EQ(mesh.size(), 1u);
    return Rect(mesh[0].corners[0].x, mesh[0].corners[0].y, mesh[0].corners[2].x - mesh[0].corners[0].x,
                mesh[0].corners[2].y - mesh[0].corners[0].y);
  };
  Rect left = quad(ui::TextAnchor::UpperLeft);
  Rect centre = quad(ui::TextAnchor::MiddleCenter);
  Rect right = quad(ui::TextAnchor::LowerRight);
  float pad = static_cast<float>(t->cached()->block.pad);
  EXPECT_NEAR(left.x + pad, -200.0f, 0.01f);
  EXPECT_NEAR(left.yMax(), 50.0f, 0.01f);
  EXPECT_NEAR(centre.center().x, 0.0f, 0.01f);
  EXPECT_NEAR(centre.center().y, 0.0f, 0.01f);
  EXPECT_NEAR(right.xMax() - pad, 200.0f, 0.01f);
  EXPECT_NEAR(right.y, -50.0f, 0.01f);
}

TEST_F(TextTest, BestFitShrinksTheSizeUntilTheTextFits) {
  Text* t = Label("Tap to play, then swipe the cars out of the car park", {300, 100});
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextRange(10, 60);
  int fitted = t->appliedFontSize();
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 10);
  const ui::TextBlock& b = t->cached()->block;
  EXPECT_LE(b.height / b.rasterScale, 100.5f);
  EXPECT_LE((b.width - 2 * b.pad) / b.rasterScale, 300.5f);
  t->SetText("Go");
  EXPECT_EQ(t->appliedFontSize(), 60);
  // Text that never fits stays at the smallest size.
  t->SetText(std::string(400, 'W'));
  EXPECT_EQ(t->appliedFontSize(), 10);
}

TEST_F(TextTest, TaggedRunsDrawInTheirColourAndTheRestInTheLabels) {
  Text* t = Label("<color=#FF0000>+3</color> coins", {400, 100});
  t->SetColor({1, 1, 1, 0.5f});
  ui::UiMesh mesh;
  t->Populate(mesh, t->color());
  ASSERT_EQ(mesh.size(), 2u);
  EXPECT_EQ(mesh[0].color, Color(1, 0, 0, 0.5f));  // the tag's colour, the label's alpha
  EXPECT_EQ(mesh[1].color, Color(1, 1, 1, 0.5f));
  EXPECT_LT(mesh[0].corners[2].x, mesh[1].corners[2].x);
  // Bold text is wider than regular text of the same letters.
  t->SetText("WWWW");
  float regular = t->preferredSize().x;
  t->SetText("<b>WWWW</b>");
  EXPECT_GT(t->preferredSize().x, regular);
  // With rich text off the tags are shown as they are.
  t->SetSupportRichText(false);
  EXPECT_GT(t->preferredSize().x, regular * 2);
}

TEST_F(TextTest, AnUnchangedLabelIsNotLaidOutAgain) {
  Text* a = Label("Level 12", {300, 80});
  Text* b = Label("Level 12", {300, 80});
  Step();
  EXPECT_EQ(a->cached(), b->cached());  // equal labels share one drawn text
  uint64_t builds = ui::TextCache::buildCount();
  for (int i = 0; i < 10; ++i) {
    a->cached();
    Step();
  }
  a->SetText("Level 12");
  a->SetColor(Color::Red());
  a->SetAlpha(0.3f);
  a->cached();
  EXPECT_EQ(ui::TextCache::buildCount(), builds);
  a->SetText("Level 13");
  a->cached();
  EXPECT_EQ(ui::TextCache::buildCount(), builds + 1);
  // A new window size changes the pixel scale, so the glyphs are drawn again, sharper.
  canvas->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0;
  Resize(1080, 1920);
  EXPECT_NE(a->cached()->block.rasterScale, 1.0f);
}

TEST_F(TextTest, ScriptsTheFontLacksAreReportedOncePerScript) {
  ui::FontLibrary::ResetMissingGlyphReports();
  log().Clear();
  Text* t = Label("Привет, Ελλάδα, Café", {400, 100});
  t->cached();
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Text: the font has no glyphs"), 0);
  t->SetText("こんにちは");
  t->cached();
  t->SetText("ありがとう");
  t->cached();
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Japanese (kana)"), 1);
  t->SetText("안녕하세요");
  t->cached();
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Korean (Hangul)"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Text: the font has no glyphs"), 2);
}

TEST_F(TextTest, WithoutItsFontALabelDrawsNothingAndSaysSoOnce) {
  auto folder = ui::FontLibrary::FontDirectory();
  ui::FontLibrary::SetFontDirectory("/nonexistent/fonts");
  log().Clear();
  Text* t = Label("no font here 1", {300, 80});
  ui::UiMesh mesh;
  t->Populate(mesh, Color::White());
  t->SetText("no font here 2");
  t->Populate(mesh, Color::White());
  EXPECT_TRUE(mesh.empty());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Text: cannot open the font in /nonexistent/fonts"), 1);
  ui::FontLibrary::SetFontDirectory(folder);
}

TEST_F(TextTest, FreeWorldLabelsJoinTheUiSystemAndDrawAtAReadableSize) {
  GameObject* node = GameObject::Create("Node");
  GameObject* label = GameObject::Create("Number");
  label->transform().SetParent(&node->transform(), false);
  Text* t = label->AddComponent<Text>();
  t->SetFontSize(4);
  t->SetText("12");
  auto* ui = ui::UiSystem::Current();
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(std::find(ui->freeGraphics().begin(), ui->freeGraphics().end(), t), ui->freeGraphics().end());
  const ui::CachedText* c = t->cached();
  ASSERT_NE(c, nullptr);
  EXPECT_GE(c->block.height, 30);  // drawn from at least 32-pixel glyphs though it is 4 units tall
  node->SetActive(false);
  EXPECT_EQ(std::find(ui->freeGraphics().begin(), ui->freeGraphics().end(), t), ui->freeGraphics().end());
  // Labels on a canvas are the canvas's, not free.
  Text* onCanvas = Label("x", {10, 10});
  EXPECT_EQ(std::find(ui->freeGraphics().begin(), ui->freeGraphics().end(), onCanvas), ui->freeGraphics().end());
}

}  // namespace
}  // namespace ui_test
