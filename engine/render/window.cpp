// The SDL window, its GL context and the event pump; see window.h.
#include "engine/render/window.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// Owns the process's one SDL window and GL context, and passes SDL events to the engine and to
// registered listeners. Open reuses a live window when the offscreen choice matches, and otherwise
// closes it and makes another. Size changes go through UpdateContentRect, which sets the Screen
// size and the area ToScreenPoint measures from. PumpEvents drains SDL's queue into DispatchEvent,
// which handles application and window events before calling the listeners.
struct Listener {
  int id = 0;
  Window::EventListener fn;
};
// Held by pointer so a listener that adds another one mid-call is not moved under itself.
using ListenerPtr = std::unique_ptr<Listener>;

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  WindowSettings settings;
  float contentAspect = 9.0f / 16.0f;  ///< width / height the game is laid out for
  std::string description;
  // Where the game draws, in drawable pixels with y up; smaller than the drawable when keepAspect
  // leaves bars.
  Rect content;
  int swapInterval = -1;
  bool minimised = false;
  std::vector<ListenerPtr> listeners;
  int nextListenerId = 1;
  // A count and not a flag: a listener may pump events itself, and the inner dispatch must not
  // prune the list while the outer one is still walking it.
  int dispatchDepth = 0;
  bool listenersRemoved = false;

  // The context stays open for the whole process (tests reuse it); close it
  // before the libraries unload.
  ~WindowState() { Window::Close(); }
};

WindowState& W() {
  static WindowState state;
  return state;
}

bool CreateWindowAndContext(WindowState& s, const WindowSettings& settings) {
  // SDL reads this hint when its video subsystem starts, so it has to be set before the init call.
  if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to SDL_VIDEODRIVER or the platform default
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Could not start SDL video: ") + SDL_GetError());
    return false;
  }
  // GL attributes affect only windows and contexts created after them, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
  if (!s.window) {
    Log::Error(std::string("Could not open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    Log::Error(std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError());
    // Undoes the steps that succeeded, and the window pointer goes back to null because IsOpen and
    // Close go by it. Open can then try again with other settings.
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // glGetString below needs a current context.
  SDL_GL_MakeCurrent(s.window, s.context);
  GraphicsDevice::OnContextCreated();
  s.description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " +
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  s.settings = settings;
  s.contentAspect = static_cast<float>(std::max(settings.width, 1)) / static_cast<float>(std::max(settings.height, 1));
  s.swapInterval = -1;
  s.minimised = false;
  return true;
}

// Drops removed listeners once no event is being handed out.
void PruneRemovedListeners(WindowState& s) {
  if (s.dispatchDepth != 0 || !s.listenersRemoved) return;
  std::erase_if(s.listeners, [](const ListenerPtr& l) { return l->id == 0; });
  s.listenersRemoved = false;
}

}  // namespace

bool Window::Open(const WindowSettings& settings) {
  WindowState& s = W();
  if (s.window && s.settings.offscreen == settings.offscreen) {
    // Reuse the live context: only size and title change.
    s.settings.keepAspect = settings.keepAspect;
    s.settings.width = settings.width;
    s.settings.height = settings.height;
    s.contentAspect = static_cast<float>(std::max(settings.width, 1)) / static_cast<float>(std::max(settings.height, 1));
    SDL_SetWindowSize(s.window, settings.width, settings.height);
    SDL_SetWindowTitle(s.window, settings.title.c_str());
    UpdateContentRect();
    return true;
  }
  // Going between on-screen and offscreen takes a different SDL video driver, so video is shut
  // down and started again. Close does nothing when no window is open.
  Close();
  bool ok = CreateWindowAndContext(s, settings);
  // Only an on-screen request falls back. The settings kept are then the offscreen copy, so a
  // later on-screen Open does not match the live window and tries for a visible one again.
  if (!ok && !settings.offscreen) {
    Log::Warning("No window could be opened; drawing offscreen instead");
    WindowSettings fallback = settings;
    fallback.offscreen = true;
    ok = CreateWindowAndContext(s, fallback);
  }
  if (!ok) return false;
  Log::Info("Graphics: " + s.description);
  UpdateContentRect();
  return true;
}

void Window::Close() {
  WindowState& s = W();
  if (!s.window) return;
  // Runs before the deletion below, while the GL context still exists.
  GraphicsDevice::OnContextDestroyed();
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  s.description.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsOpen() { return W().window != nullptr; }
const std::string& Window::glDescription() { return W().description; }

void Window::UpdateContentRect() {
  WindowState& s = W();
  int dw = s.settings.width, dh = s.settings.height;
  // On high-DPI displays the drawable has more pixels than the window has units, so the drawable
  // size is the one that counts.
  if (s.window) SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  if (dw <= 0 || dh <= 0) return;  // minimised: keep the last size
  float w = static_cast<float>(dw), h = static_cast<float>(dh);
  Rect content(0, 0, w, h);
  if (s.settings.keepAspect) {
    float aspect = s.contentAspect;
    // Too wide for the game: keep the full height and narrow the width. With aspect 9/16, a 1920 x
    // 1080 drawable gives 607.5, rounded to 608, and x becomes (1920 - 608) / 2 = 656.
    if (w / h > aspect) content.width = std::round(h * aspect);
    else content.height = std::round(w / aspect);
    // A very thin drawable can round one side down to 0.
    content.width = std::max(content.width, 1.0f);
    content.height = std::max(content.height, 1.0f);
    content.x = std::floor((w - content.width) * 0.5f);
    content.y = std::floor((h - content.height) * 0.5f);
  }
  s.content = content;
  Screen::SetResolution(static_cast<int>(content.width), static_cast<int>(content.height));
}

Rect Window::contentRect() { return W().content; }

Vector2 Window::ToScreenPoint(int windowX, int windowY) {
  WindowState& s = W();
  int ww = s.settings.width, wh = s.settings.height, dw = ww, dh = wh;
  if (s.window) {
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  }
  // Scale from window units to pixels: a window 540 wide with a drawable 1080 wide gives 2.
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  // Sample at the pixel centre under the pointer, then move into the content area.
  float x = (static_cast<float>(windowX) + 0.5f) * sx - s.content.x;
  // SDL counts y down from the top, the screen counts up from the bottom. With a drawable 960
  // high, scale 1 and no bars, windowY 0 gives 959.5. A point in the bars falls outside the
  // content size or below 0.
  float y = static_cast<float>(dh) - (static_cast<float>(windowY) + 0.5f) * sy - s.content.y;
  return {x, y};
}

void Window::Resize(int width, int height) {
  WindowState& s = W();
  if (!s.window) return;
  SDL_SetWindowSize(s.window, std::max(width, 1), std::max(height, 1));
  // Refreshes at once instead of waiting for SDL's size event, which runs the same update again
  // when it is pumped.
  UpdateContentRect();
}

void Window::SetSwapInterval(int interval) {
  WindowState& s = W();
  // Needs a context to apply to. A repeated value is skipped, and the stored one is reset whenever
  // a context is created, since the setting does not carry over.
  if (!s.context || interval == s.swapInterval) return;
  s.swapInterval = interval;
  // The offscreen driver and some displays refuse; that only loses pacing, so stay quiet.
  SDL_GL_SetSwapInterval(interval);
}

void Window::Present() {
  WindowState& s = W();
  if (s.window) SDL_GL_SwapWindow(s.window);
}

void Window::SetTitle(const std::string& title) {
  WindowState& s = W();
  s.settings.title = title;
  if (s.window) SDL_SetWindowTitle(s.window, title.c_str());
}

int Window::AddEventListener(EventListener listener) {
  WindowState& s = W();
  // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
  int id = s.nextListenerId++;
  s.listeners.push_back(std::make_unique<Listener>(Listener{id, std::move(listener)}));
  return id;
}

void Window::RemoveEventListener(int id) {
  WindowState& s = W();
  for (ListenerPtr& l : s.listeners)
    if (l->id == id) {
      // Only marked here, because erasing now could destroy a listener whose function is still
      // running. 0 can serve as the mark since no listener is given that id.
      l->id = 0;
      s.listenersRemoved = true;
    }
  PruneRemovedListeners(s);
}

void Window::HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
  WindowState& s = W();
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      s.minimised = true;
      engine.SetApplicationPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // SDL also reports a restore when a maximised window returns to its normal size, so only one
      // that follows a minimise lifts the pause.
      if (s.minimised) engine.SetApplicationPause(false);
      s.minimised = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // One resize can raise both events; the update works from the current size, so a second run
    // gives the same result.
    case SDL_WINDOWEVENT_RESIZED: UpdateContentRect(); break;
    default: break;
  }
}

void Window::DispatchEvent(Engine& engine, const SDL_Event& event) {
  WindowState& s = W();
  switch (event.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(engine, event.window); break;
    case SDL_APP_DIDENTERBACKGROUND: engine.SetApplicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPause(false); break;
    default: break;
  }
  // Listeners added while this event is handed out wait for the next one.
  ++s.dispatchDepth;
  size_t count = s.listeners.size();
  for (size_t i = 0; i < count; ++i) {
    Listener* l = s.listeners[i].get();
    // A listener removed earlier in this same event has id 0 and is passed over.
    if (l->id != 0) l->fn(event);
  }
  --s.dispatchDepth;
  // Takes effect only once the outermost dispatch has finished.
  PruneRemovedListeners(s);
}

void Window::PumpEvents(Engine& engine) {
  if (!W().window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(engine, event);
}

}  // namespace engine
