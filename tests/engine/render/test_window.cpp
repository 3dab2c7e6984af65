// Window events: quit, focus and pause reach the engine; listeners see every
// event; window coordinates map into screen pixels.
#include <gtest/gtest.h>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Writes each callback down as a word in the order of arrival, so one comparison checks order,
// count and the value of the flag.
class FocusProbe : public Component {
  ENGINE_OBJECT(FocusProbe)

 public:
  std::vector<std::string> events;
  void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

class WindowTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::Offscreen);
    // A skip in SetUp keeps the test body from running, but TearDown still runs; with listeners_
    // empty its loop then does nothing.
    if (!system()->hasGraphics()) GTEST_SKIP() << "no window could be opened on the offscreen driver";
  }
  void TearDown() override {
    // Listeners and the quit request belong to static classes and would outlive the test. The
    // listeners also refer to locals of the finished test body, so they must go before another
    // event is dispatched.
    for (int id : listeners_) Window::RemoveEventListener(id);
    Application::ClearQuitRequest();
    RenderTest::TearDown();
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  std::vector<int> listeners_;
};

TEST_F(WindowTest, QuitFocusAndMinimiseReachTheEngine) {
  auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Window::DispatchEvent(engine(), quit);
  EXPECT_TRUE(Application::IsQuitRequested());
  Window::DispatchEvent(engine(), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Window::DispatchEvent(engine(), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Window::DispatchEvent(engine(), WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Window::DispatchEvent(engine(), WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Window::DispatchEvent(engine(), WindowEvent(SDL_WINDOWEVENT_RESTORED));  // not minimised: no resume
  EXPECT_EQ(probe->events, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
}

TEST_F(WindowTest, ListenersSeeEveryEventAndMayChangeTheList) {
  std::vector<Uint32> seen;
  int late = 0;
  int self = 0;
  // self is captured by reference because its id is known only once AddEventListener has returned;
  // a copy would hold 0 and remove nothing.
  self = Window::AddEventListener([&](const SDL_Event& e) {
    seen.push_back(e.type);
    if (seen.size() == 1) listeners_.push_back(Window::AddEventListener([&](const SDL_Event&) { ++late; }));
    if (seen.size() == 2) Window::RemoveEventListener(self);
  });
  // TearDown will remove this id a second time, so removing an id that is already gone has to be
  // harmless.
  listeners_.push_back(self);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  Window::DispatchEvent(engine(), e);
  EXPECT_EQ(late, 0) << "added during a dispatch: sees the next event";
  e.type = SDL_MOUSEMOTION;
  Window::DispatchEvent(engine(), e);
  e.type = SDL_MOUSEBUTTONUP;
  Window::DispatchEvent(engine(), e);
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION})) << "removed itself after two";
  // The late listener is added during the first event and sees the second and third. Removing self
  // during the second must not make the walk skip the listener after it.
  EXPECT_EQ(late, 2);
}

TEST_F(WindowTest, WindowCoordinatesMapToScreenPixels) {
  // 540 x 960 window, no high-density scaling offscreen: y flips, pixel centres.
  EXPECT_EQ(Window::ToScreenPoint(0, 0), Vector2(0.5f, 959.5f));
  // Window y runs down and screen y runs up: 960 - 959 - 0.5 = 0.5, the centre of the bottom row.
  EXPECT_EQ(Window::ToScreenPoint(539, 959), Vector2(539.5f, 0.5f));
  EXPECT_EQ(Window::contentRect(), Rect(0, 0, 540, 960));
}

TEST_F(WindowTest, ResizedWindowKeepsTheContentAtNineBySixteen) {
  struct Case {
    int w, h;
    Rect content;
  };
  // The content is the largest 9:16 rectangle that fits, centred. At 1080 x 960 the height limits
  // it: 960 * 9 / 16 = 540 wide, leaving (1080 - 540) / 2 = 270 on each side. At 540 x 1920 the
  // width limits it to 960 high, with 480 above and below.
  const Case cases[] = {{1080, 960, Rect(270, 0, 540, 960)},   // wide: bars left and right
                        {540, 1920, Rect(0, 480, 540, 960)},   // tall: bars above and below
                        {1080, 1920, Rect(0, 0, 1080, 1920)},  // same shape, larger
                        {540, 960, Rect(0, 0, 540, 960)}};
  for (const Case& c : cases) {
    Window::Resize(c.w, c.h);
    EXPECT_EQ(Window::contentRect(), c.content) << c.w << " x " << c.h;
    EXPECT_EQ(Screen::width(), static_cast<int>(c.content.width));
    EXPECT_EQ(Screen::height(), static_cast<int>(c.content.height));
  }
  Window::Resize(1080, 960);
  EXPECT_EQ(Window::ToScreenPoint(270, 959), Vector2(0.5f, 0.5f)) << "the bar's width is not part of the screen";
  // Points on a bar are not clamped to the screen: 100 - 270 + 0.5 = -169.5, so a caller can tell
  // that they lie outside.
  EXPECT_LT(Window::ToScreenPoint(100, 500).x, 0.0f);
  Step();
  Image image;
  ASSERT_TRUE(ScreenCapture::ReadScreenPixels(image));
  EXPECT_EQ(image.width(), 540);
  Window::Resize(540, 960);
}

TEST_F(WindowTest, EventsAreReadAtFrameStart) {
  int count = 0;
  listeners_.push_back(Window::AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) ++count;
  }));
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  // SDL_PushEvent copies the event into SDL's queue and calls no listener; the count stays 0 until
  // Step() reads the queue.
  SDL_PushEvent(&e);
  EXPECT_EQ(count, 0);
  Step();
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace render_test
