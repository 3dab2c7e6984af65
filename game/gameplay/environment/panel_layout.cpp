// PanelLayout: sizes and font sizes of the world-space panels.
#include "game/gameplay/environment/panel_layout.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/level/level.h"

using namespace engine;

// Without a level the size matches a level of one cell, the same fallback MinSide uses, so canvas
// and unit still agree. A 6 x 8 level gives a canvas of 600 x 800 and a Unit of 60.
Vector2 PanelLayout::CanvasSize(const Level* level) {
  if (!level) return {100.0f, 100.0f};
  return {100.0f * static_cast<float>(level->Size().x), 100.0f * static_cast<float>(level->Size().y)};
}

int PanelLayout::MinSide(const Level* level) { return level ? std::min(level->Size().x, level->Size().y) : 1; }

float PanelLayout::Unit(const Level* level) { return static_cast<float>(MinSide(level)) * 100.0f / 10.0f; }

// The cast drops the fraction, so a height of 90 gives 56.7 and then font 56.
int PanelLayout::HeadlineFont(float height) { return static_cast<int>(height / 200.0f * 126.0f); }

int PanelLayout::DeclineFont(float height) { return static_cast<int>(height / 100.0f * 72.0f); }

// Takes the font after truncation, not the rect height: a height of 100 gives font 72 and a y of
// about 50.
Vector2 PanelLayout::DeclinePosition(int font) { return {0.0f, static_cast<float>(font) * 0.6944444f}; }

void PanelLayout::Place(ui::RectTransform* rect, Vector2 size, Vector2 position) {
  if (!rect) return;
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
}

// A null result can go straight into Place or CopySize, which both skip null rects.
ui::RectTransform* PanelLayout::RectOf(ui::Text* label) {
  return label ? label->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
}

void PanelLayout::CopySize(ui::RectTransform* to, const ui::RectTransform* from) {
  if (to && from) to->SetSizeDelta(from->sizeDelta());
}

void PanelLayout::CopyFont(ui::Text* to, const ui::Text* from) {
  if (to && from) to->SetFontSize(from->fontSize());
}
