// Button clicks authored in scene files (object + method name + argument),
// submitting by code, and the safety rules of code listeners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/scene_file.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;
using ::testing::ElementsAre;

// "target" refers to an "id", not to a "name". The button holds six bindings: five land on
// ClickTarget, which records them as text, and the last names OtherTarget. One press therefore
// adds five entries to target->calls, the number the tests below count in.
const char* kScene = R"({"objects": [
  {"name": "Game", "id": "game", "components": [{"type": "ClickTarget"}, {"type": "OtherTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "id": "play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 80]},
      {"type": "Image", "color": "#3080FF"},
      {"type": "Button", "onClick": [
        {"target": "game", "method": "Click"},
        {"target": "game", "method": "TakeInt", "argument": 3},
        {"target": "game", "method": "TakeString", "argument": "level 2"},
        {"target": "game", "method": "TakeFloat", "argument": 0.5},
        {"target": "game", "method": "TakeBool", "argument": true},
        {"target": "game", "component": "OtherTarget", "method": "Click"}]}]}]}]})";

class ButtonBindingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(SceneFile::BuildScene(nlohmann::json::parse(kScene), "scenes/test"));
    Step();
    game = GameObject::Find("Game");
    play = GameObject::Find("Play");
    // Stops the set-up before the pointers are used; after a fatal failure here the test body does
    // not run.
    ASSERT_TRUE(game && play);
    target = game->GetComponent<ClickTarget>();
    other = game->GetComponent<OtherTarget>();
    button = play->GetComponent<ui::Button>();
  }

  GameObject* game = nullptr;
  GameObject* play = nullptr;
  ClickTarget* target = nullptr;
  OtherTarget* other = nullptr;
  ui::Button* button = nullptr;
};

TEST_F(ButtonBindingTest, ATapCallsTheBoundMethodsByNameWithTheirArguments) {
  // The button is 200 x 80 and has no position of its own in the scene, so it sits at the canvas
  // centre, which is (270, 480) on a 540 x 960 screen.
  ClickAt({270, 480});
  EXPECT_THAT(target->calls, ElementsAre("Click", "TakeInt 3", "TakeString level 2", "TakeFloat 0.500000", "TakeBool true"));
  // "component" picks the class; without it the first component that has the method is called.
  EXPECT_EQ(other->clicks, 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "UI event"), 0);
}

TEST_F(ButtonBindingTest, SubmittingByCodeDoesWhatATapDoes) {
  EXPECT_TRUE(button->Submit());
  // Each way of pressing must run the whole list once more, so the total rises in steps of five:
  // 5, 10, 15, 20. A path that ran the bindings twice or not at all would break the sequence.
  EXPECT_EQ(target->calls.size(), 5u);
  EXPECT_TRUE(ui::EventSystem::Submit(play));
  EXPECT_EQ(target->calls.size(), 10u);
  button->onClick.Invoke();  // raising the event itself skips the interactable check
  EXPECT_EQ(target->calls.size(), 15u);
  // The method registry reaches Submit too (an animation event or a delayed call can press it).
  button->GetType().FindMethod("Submit")->call(button, {});
  EXPECT_EQ(target->calls.size(), 20u);
}

TEST_F(ButtonBindingTest, ASubmitThatCannotBeUsedDoesNothing) {
  button->SetInteractable(false);
  EXPECT_FALSE(button->Submit());
  EXPECT_FALSE(ui::EventSystem::Submit(play));
  // Made interactable again before the object is deactivated, so each refusal below has a single
  // cause.
  button->SetInteractable(true);
  play->SetActive(false);
  EXPECT_FALSE(ui::EventSystem::Submit(play));
  EXPECT_FALSE(ui::EventSystem::Submit(game));  // no control on it
  EXPECT_FALSE(ui::EventSystem::Submit(nullptr));
  EXPECT_TRUE(target->calls.empty());
}

TEST_F(ButtonBindingTest, BrokenBindingsWarnAndCallNothing) {
  struct Case {
    const char* binding;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"target": "game", "method": "Missing"})", "UI event: no component of Game has a method \"Missing\""},
      {R"({"target": "game", "component": "Nope", "method": "Click"})", "UI event: unknown class \"Nope\" for \"Click\" on Game"},
      {R"({"target": "game", "component": "RectTransform", "method": "Click"})",
       "UI event: no component RectTransform of Game has a method \"Click\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // Log and calls are both emptied for every case, so a warning or call left from the case
    // before cannot decide this one.
    log().Clear();
    target->calls.clear();
    ui::PersistentCall call;
    LoadContext ctx;
    // Stands in for the id lookup that the scene loader provides; any id other than "game" finds
    // nothing.
    ctx.findObject = [&](const std::string& id) { return id == "game" ? game : nullptr; };
    ASSERT_TRUE(FieldCodec<ui::PersistentCall>::Load(nlohmann::json::parse(c.binding), call, ctx));
    // Replaces the six authored bindings with the one under test, so an empty target->calls really
    // means that this binding called nothing.
    button->onClick.persistentCalls = {call};
    // Submit() tells whether the button could be pressed, not whether its bindings worked, so it
    // is true even here.
    EXPECT_TRUE(button->Submit());
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(log().Has(c.warning)) << (log().Lines().empty() ? "" : log().Lines().back().text);
  }
  // A target destroyed after loading.
  log().Clear();
  // The binding left over from the last case names a component, RectTransform, without a Click
  // method. The warning expected below is about the target instead, so the target has to be
  // checked before any component is searched. No Step() is needed, since a destroyed object reads
  // as gone at once.
  button->onClick.persistentCalls[0].target = game;
  Object::Destroy(game);
  EXPECT_TRUE(button->Submit());
  EXPECT_TRUE(log().Has("UI event: the target object of \"Click\" is missing or destroyed"));
}

TEST_F(ButtonBindingTest, BadBindingDataIsReportedWithItsPlace) {
  const char* bad = R"({"objects": [{"name": "B", "components": [{"type": "Button",
      "onClick": [{"target": "nobody", "method": "Click"}, {"method": "TakeInt", "argument": [1, 2]}]}]}]})";
  // The first binding names an id that no object has, and the second gives an array as its
  // argument. Both errors must be reported in one load, each with its index in the list, so the
  // loader has to go on after the first.
  SceneFile::BuildScene(nlohmann::json::parse(bad), "scenes/bad");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Load error in scenes/bad: object 'B', field 'onClick[0].target'"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "field 'onClick[1].argument'"), 1);
  // The button is still there and clicking it is harmless.
  auto* b = GameObject::Find("B")->GetComponent<ui::Button>();
  ASSERT_NE(b, nullptr);
  b->Submit();
}

TEST_F(ButtonBindingTest, AnObjectArgumentIsPassedAndFollowsCopies) {
  // The tripled-reward button hands its own object to the handler (Next3X(x3)).
  const char* tpl = R"({"name": "Offer", "id": "offer", "components": [{"type": "ClickTarget"},
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "offer", "method": "TakeObject", "argument": {"object": "offer"}}]}]})";
  GameObject* t = SceneFile::BuildTemplate(nlohmann::json::parse(tpl), "templates/offer");
  ASSERT_NE(t, nullptr);
  GameObject* copy = Object::Instantiate(t, &GameObject::Find("Canvas")->transform());
  // Renamed so that the recorded text tells copy from template. If the argument still pointed at
  // the template the entry would read "TakeObject Offer", and if the target did, the copy's own
  // list would be empty.
  copy->SetName("OfferCopy");
  EXPECT_TRUE(copy->GetComponent<ui::Button>()->Submit());
  EXPECT_THAT(copy->GetComponent<ClickTarget>()->calls, ElementsAre("TakeObject OfferCopy"));
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "UI event"), 0);
}

TEST_F(ButtonBindingTest, OnlyComponentsThatHandleAPressReceiveIt) {
  // A caption carrying another component (a locale binding, say) that handles no pointer
  // events does not take the press from the button around it.
  GameObject* caption = MakeRect("Caption", play, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  caption->AddComponent<ui::Text>()->SetText("Play");
  caption->AddComponent<OtherTarget>();
  ClickAt({270, 480});
  // The caption lies over the button and is hit first, but with no pointer handler on it the press
  // passes up to its parent: five calls, as for a tap on the bare button.
  EXPECT_EQ(target->calls.size(), 5u);
  // One that does handle presses takes them: nothing reaches the button.
  caption->AddComponent<PointerProbe>();
  ClickAt({270, 480});
  // Still five after a second tap; ten would mean that the button had been pressed as well.
  EXPECT_EQ(target->calls.size(), 5u);
  EXPECT_EQ(caption->GetComponent<PointerProbe>()->Joined(), "down,up,click");
}

TEST_F(ButtonBindingTest, CopiesOfATemplateBindToTheirOwnObjects) {
  // A template whose button calls a component inside the same template.
  const char* tpl = R"({"name": "Popup", "id": "root", "components": [{"type": "ClickTarget"}], "children": [
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "root", "method": "Click"}]}]}]})";
  GameObject* t = SceneFile::BuildTemplate(nlohmann::json::parse(tpl), "templates/popup");
  ASSERT_NE(t, nullptr);
  GameObject* a = Object::Instantiate(t, &GameObject::Find("Canvas")->transform());
  GameObject* b = Object::Instantiate(t, &GameObject::Find("Canvas")->transform());
  int codeCalls = 0;
  auto* closeA = a->transform().Find("Close")->gameObject()->GetComponent<ui::Button>();
  // Added before a is copied, to show that the copy takes over the authored binding but not this
  // listener.
  closeA->onClick.AddListener(closeA, [&] { ++codeCalls; });
  GameObject* c = Object::Instantiate(a, &GameObject::Find("Canvas")->transform());  // a copy of a copy
  c->transform().Find("Close")->gameObject()->GetComponent<ui::Button>()->Submit();
  // The id "root" was resolved when the template was built, and each copy has to turn that
  // reference towards its own root. If the second copy still pointed at a or at the template, c
  // would have no call and the count would appear there.
  EXPECT_EQ(c->GetComponent<ClickTarget>()->calls.size(), 1u);
  EXPECT_TRUE(a->GetComponent<ClickTarget>()->calls.empty());
  EXPECT_TRUE(b->GetComponent<ClickTarget>()->calls.empty());
  EXPECT_EQ(codeCalls, 0);  // listeners added by code stay with their own button
  closeA->Submit();
  EXPECT_EQ(a->GetComponent<ClickTarget>()->calls.size(), 1u);
  EXPECT_EQ(codeCalls, 1);
}

TEST_F(ButtonBindingTest, CodeListenersRunWhileTheirOwnerLives) {
  GameObject* owner = GameObject::Create("Owner");
  auto* ownerTarget = owner->AddComponent<ClickTarget>();
  int calls = 0;
  // The first argument is the owner: the listener is called for as long as that object lives, even
  // though the button itself stays.
  button->onClick.AddListener(ownerTarget, [&] { ++calls; });
  button->Submit();
  EXPECT_EQ(calls, 1);
  Object::Destroy(owner);
  button->Submit();  // the owner reads as gone at once, before the end-of-frame flush
  EXPECT_EQ(calls, 1);
  Step();
  button->Submit();
  EXPECT_EQ(calls, 1);
  // The button's six authored bindings are still in place, so the count covers listeners added by
  // code alone, and those whose owner is gone have been dropped.
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ButtonBindingTest, ListenersAddedOrRemovedDuringAClickFollowTheWalkRules) {
  std::vector<std::string> order;
  int selfId = 0;
  selfId = button->onClick.AddListener(button, [&] {
    // In both this listener and the remover, the id is captured by reference because it gets its
    // value after the lambda is made.
    order.push_back("once");
    button->onClick.RemoveListener(selfId);  // removing itself while it runs
  });
  button->onClick.AddListener(button, [&] {
    order.push_back("adder");
    // On the first click the order holds two entries here, so a listener is added, but it must not
    // run in that same walk. The second click starts from an emptied list and adds another, which
    // would first run on a third click; that is why "added" shows up once below.
    if (order.size() < 3) button->onClick.AddListener(button, [&] { order.push_back("added"); });
  });
  int removedId = 0;
  button->onClick.AddListener(button, [&] {
    order.push_back("remover");
    button->onClick.RemoveListener(removedId);
  });
  // Registered after the remover, so it is taken off the list before the walk reaches it and does
  // not run even once. On the second click the remover asks for the same id again, which must do
  // nothing.
  removedId = button->onClick.AddListener(button, [&] { order.push_back("removed"); });
  button->Submit();
  EXPECT_THAT(order, ElementsAre("once", "adder", "remover"));
  order.clear();
  button->Submit();
  // The listener added during the first click runs from the second one on, after the others.
  EXPECT_THAT(order, ElementsAre("adder", "remover", "added"));
}

TEST_F(ButtonBindingTest, RemovingEveryListenerLeavesNone) {
  int calls = 0;
  for (int i = 0; i < 3; ++i) button->onClick.AddListener(button, [&] { ++calls; });
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.listenerCount(), 0);
  button->Submit();
  EXPECT_EQ(calls, 0);
}

TEST_F(ButtonBindingTest, ScrollbarAndToggleBindingsCanPassTheEventValue) {
  const char* doc = R"({"objects": [
    {"name": "Receiver", "id": "r", "components": [{"type": "ClickTarget"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar",
       "onValueChanged": [{"target": "r", "method": "TakeFloat", "dynamic": true},
                          {"target": "r", "method": "TakeFloat", "argument": 2}]}]},
    {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "isOn": true,
       "onValueChanged": [{"target": "r", "method": "TakeBool", "dynamic": true}]}]}]})";
  ASSERT_TRUE(SceneFile::BuildScene(nlohmann::json::parse(doc), "scenes/values"));
  auto* r = GameObject::Find("Receiver")->GetComponent<ClickTarget>();
  // One change raises both bindings in their order in the file. The one marked "dynamic" receives
  // the new value 0.25, while the other receives its fixed argument, the integer 2 turned into a
  // float.
  GameObject::Find("Bar")->GetComponent<ui::Scrollbar>()->SetValue(0.25f);
  // The toggle starts with isOn true, so submitting it flips it to false, and that new state is
  // what the binding passes on.
  GameObject::Find("Sound")->GetComponent<ui::Toggle>()->Submit();
  EXPECT_THAT(r->calls, ElementsAre("TakeFloat 0.250000", "TakeFloat 2.000000", "TakeBool false"));
}

}  // namespace
}  // namespace ui_test
