// Rich-text tags: the runs a label's text splits into.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/rich_text.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::ui::RichText;
using engine::ui::RichTextRun;

// Feeds tagged strings to the parser, flattens the resulting runs into one compact string and
// compares that with the expected text, so a failed case prints the whole split at once. Cases
// share a run vector, which each parse has to refill from scratch. Tag stripping is compared
// directly, string against string.
std::string Hex(const Color& c) {
  char buf[16];
  // The added half rounds to nearest before the cast truncates, so a channel of 136/255 that
  // multiplies back to 135.9999 still prints as 88.
  auto b = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

/// Runs as "[text|#RRGGBBAA|size|b|i]" with only the parts that are set.
std::string Describe(const std::vector<RichTextRun>& runs) {
  std::string s;
  for (const RichTextRun& r : runs) {
    s += "[" + r.text;
    if (r.hasColor) s += "|" + Hex(r.color);
    // Zero means the run sets no size. Negative sizes are printed too, because a percentage with
    // no enclosing size comes back negated: 150% gives -150, while 50% inside size=40 gives 20.
    if (r.size != 0) s += "|" + std::to_string(r.size);
    if (r.bold) s += "|b";
    if (r.italic) s += "|i";
    s += "]";
  }
  return s;
}

// An empty `runs` expects no runs at all; a single run with empty text would read "[]".
struct ParseCase {
  const char* text;
  bool rich;
  const char* runs;
};

TEST(RichTextTest, TextSplitsIntoStyledRuns) {
  const ParseCase cases[] = {
      {"plain", true, "[plain]"},
      {"", true, ""},
      {"<color=#FF0000>red</color> rest", true, "[red|#FF0000FF][ rest]"},
      {"<color=#00ffffff>12</color> FPS", true, "[12|#00FFFFFF][ FPS]"},
      {"<color=#0f08>g</color>", true, "[g|#00FF0088]"},
      {"<color=red>r</color><color=Yellow>y</color>", true, "[r|#FF0000FF][y|#FFFF00FF]"},
      {"<color=\"#0000FF\">q</color>", true, "[q|#0000FFFF]"},
      {"<color=red>a<color=blue>b</color>c</color>", true, "[a|#FF0000FF][b|#0000FFFF][c|#FF0000FF]"},
      {"<b>bold <size=50>big</size></b>!", true, "[bold |b][big|50|b][!]"},
      {"<size=150%>x</size><i>y</i>", true, "[x|-150][y|i]"},
      {"<size=40><size=50%>half</size></size>", true, "[half|20]"},
      {"<b>to the end", true, "[to the end|b]"},
      {"<B>upper</B>", true, "[upper|b]"},
      {"line1\nline2", true, "[line1\nline2]"},
      // Anything else stays text, so a mistake is visible instead of eating characters.
      {"<u>x</u>", true, "[<u>x</u>]"},
      {"a</b>c", true, "[a</b>c]"},
      {"a < b and 3<5>2", true, "[a < b and 3<5>2]"},
      {"<>", true, "[<>]"},
      {"<b=1>x", true, "[<b=1>x]"},
      {"<size=big>x</size>", true, "[<size=big>x</size>]"},
      {"<color=#GG0000>x</color>", true, "[<color=#GG0000>x</color>]"},
      {"<color=#12345>x", true, "[<color=#12345>x]"},
      {"<b>never closed <", true, "[never closed <|b]"},
      {"<color=red>x", true, "[x|#FF0000FF]"},
      {"<b>x</b>", false, "[<b>x</b>]"},
  };
  std::vector<RichTextRun> runs;
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    RichText::Parse(c.text, c.rich, runs);
    EXPECT_EQ(Describe(runs), c.runs);
  }
}

// Goes from three runs down to one, since leftovers from the earlier parse would show only when
// the count shrinks.
TEST(RichTextTest, ReparsingReusesTheRunBuffer) {
  std::vector<RichTextRun> runs;
  RichText::Parse("<b>a</b>b<i>c</i>", true, runs);
  ASSERT_EQ(runs.size(), 3u);
  RichText::Parse("just one", true, runs);
  EXPECT_EQ(Describe(runs), "[just one]");
}

TEST(RichTextTest, StripTagsLeavesWhatThePlayerReads) {
  EXPECT_EQ(RichText::StripTags("<color=#00ffffff>60</color> FPS\n<b>3</b> kB"), "60 FPS\n3 kB");
  EXPECT_EQ(RichText::StripTags("x <u>y</u>"), "x <u>y</u>");
}

}  // namespace
}  // namespace ui_test
