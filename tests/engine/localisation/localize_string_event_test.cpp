// Labels bound to a string-table entry: shown at enable, refreshed when the
// locale changes, caught up after being disabled.
#include <gtest/gtest.h>

#include "engine/localisation/localisation_system.h"
#include "engine/ui/text.h"
#include "tests/engine/localisation/localisation_fixture.h"

using namespace engine;
using localisation_test::LocalisationTest;

namespace {

// Each test builds labels through MakeLabel, switches the locale by index and reads the text
// straight back, with no frame step in between, so every refresh has to happen inside the call
// that causes it. Indices 0, 1 and 8 select the English, French and Russian tables written by
// SetUp. The bindings listen to the one current LocalisationSystem, whose listener count shows
// whether enabling, disabling and destroying stay balanced.
class LabelTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    // The scene-file test creates its labels by the type name "Text", which the loader can resolve
    // only once the type is registered.
    TypeRegistry::Register<ui::Text>();
    WriteTables("en", R"({"Play": "Play", "Quit": "Quit"})");
    WriteTables("fr", R"({"Play": "Jouer", "Quit": "Quitter"})");
    // Russian has Play but no Quit. The missing-entry test depends on this gap.
    WriteTables("ru", R"({"Play": "Играть"})");
  }
  /// A label object with a Text and a binding to Menu/`entry`.
  LocalizeStringEvent* MakeLabel(const std::string& entry, ui::Text** text = nullptr) {
    GameObject* o = GameObject::Create("Label");
    auto* t = o->AddComponent<ui::Text>();
    // The placeholder matches no table value, so a label that still shows it was not written by
    // its binding.
    t->SetText("authored");
    auto* e = o->AddComponent<LocalizeStringEvent>();
    // The component is already enabled when it gets its entry, so this call has to write the text
    // itself.
    e->SetEntry("Menu", entry);
    if (text) *text = t;
    return e;
  }
};

TEST_F(LabelTest, BoundLabelShowsItsEntryAndFollowsTheLocale) {
  ui::Text* text = nullptr;
  MakeLabel("Play", &text);
  EXPECT_EQ(text->text(), "Play");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(text->text(), "Jouer");
  // Going from French to Russian without passing through English shows that each switch looks the
  // entry up again.
  LocalizationSettings::SetSelectedLocale(8);
  EXPECT_EQ(text->text(), "Играть");
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(text->text(), "Play");
}

TEST_F(LabelTest, MissingEntryShowsEnglishAndLogsOnceForEveryLabelOfIt) {
  ui::Text *a = nullptr, *b = nullptr;
  MakeLabel("Quit", &a);
  MakeLabel("Quit", &b);
  LocalizationSettings::SetSelectedLocale(8);
  EXPECT_EQ(a->text(), "Quit");
  EXPECT_EQ(b->text(), "Quit");
  // Two labels miss the same entry in one switch, yet the count is 1: the message belongs to the
  // entry, not to the label.
  EXPECT_EQ(log().Count("Localisation: no entry \"Quit\" of table \"Menu\" in Russian; using the English text"), 1);
}

TEST_F(LabelTest, DisabledLabelMissesChangesAndCatchesUpWhenEnabled) {
  ui::Text* text = nullptr;
  LocalizeStringEvent* e = MakeLabel("Play", &text);
  e->SetEnabled(false);
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(text->text(), "Play");
  e->SetEnabled(true);
  EXPECT_EQ(text->text(), "Jouer");

  // The component itself stays enabled here; only its object goes inactive, which must unhook it
  // just the same.
  e->gameObject()->SetActive(false);
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(text->text(), "Jouer");
  e->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "Play");
  // The binding has been enabled three times by now: at creation, by SetEnabled and by SetActive.
  // Registering without a matching removal would leave more than one listener.
  EXPECT_EQ(LocalisationSystem::Current()->ListenerCount(), 1u) << "one listener however often it was enabled";
}

TEST_F(LabelTest, ChangingTheEntryOrTheTargetRefreshesAtOnce) {
  ui::Text* text = nullptr;
  LocalizeStringEvent* e = MakeLabel("Play", &text);
  e->SetEntry("Menu", "Quit");
  EXPECT_EQ(text->text(), "Quit");

  GameObject* other = GameObject::Create("Other");
  auto* otherText = other->AddComponent<ui::Text>();
  e->SetTarget(otherText);
  EXPECT_EQ(otherText->text(), "Quit");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(otherText->text(), "Quitter");
  EXPECT_EQ(text->text(), "Quit") << "the old label is no longer written";

  std::vector<std::string> updates;
  // The callback is set after the switch to French, so it records only the switch back to English.
  // One element proves one call per locale change, and that assigning the callback does not call
  // it.
  e->onUpdateString = [&](const std::string& s) { updates.push_back(s); };
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(updates, (std::vector<std::string>{"Quit"}));
}

TEST_F(LabelTest, DestroyedLabelOrBindingLeavesNothingBehind) {
  ui::Text* text = nullptr;
  LocalizeStringEvent* e = MakeLabel("Play", &text);
  // Only the Text goes; the binding lives on and still listens, now with a target that no longer
  // exists.
  Object::Destroy(text);
  Step();
  LocalizationSettings::SetSelectedLocale(1);  // no label to write: one warning, no crash
  EXPECT_EQ(log().Count("LocalizeStringEvent on 'Label' has no label to write"), 1);
  Object::Destroy(e->gameObject());
  Step();
  EXPECT_EQ(LocalisationSystem::Current()->ListenerCount(), 0u);
  // With the listener list empty, a switch must still run through without reaching the destroyed
  // binding.
  LocalizationSettings::SetSelectedLocale(2);
}

TEST_F(LabelTest, BindingWithoutAnEntryLeavesTheAuthoredText) {
  GameObject* o = GameObject::Create("Title");
  auto* t = o->AddComponent<ui::Text>();
  t->SetText("authored");
  // SetEntry is not called, so neither enabling nor the locale switch has anything to look up.
  o->AddComponent<LocalizeStringEvent>();
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(t->text(), "authored");
  EXPECT_EQ(log().Count("LocalizeStringEvent on 'Title' has no table and entry; the label is left as it is"), 1);
}

TEST_F(LabelTest, SceneFileBindsALabelOnItsOwnObjectOrOnAnother) {
  WriteAsset("scenes/menu", R"({"objects": [
    {"name": "Caption", "id": "caption", "components": [{"type": "Text", "text": "?"}]},
    {"name": "Button", "components": [
      {"type": "Text", "text": "?"},
      {"type": "LocalizeStringEvent", "stringReference": {"table": "Menu", "entry": "Play"}}]},
    {"name": "Binder", "components": [
      {"type": "LocalizeStringEvent", "stringReference": {"table": "Menu", "entry": "Quit"}, "target": "caption"}]}]})");
  // Button names no target and binds to the Text beside it. Binder has no Text of its own and
  // reaches Caption through the id "caption".
  ASSERT_TRUE(SceneManager::LoadSceneNow("menu"));
  auto* button = GameObject::Find("Button")->GetComponent<ui::Text>();
  auto* caption = GameObject::Find("Caption")->GetComponent<ui::Text>();
  EXPECT_EQ(button->text(), "Play");
  EXPECT_EQ(caption->text(), "Quit");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(button->text(), "Jouer");
  EXPECT_EQ(caption->text(), "Quitter");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Load error"), 0);
}

}  // namespace
