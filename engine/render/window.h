// Window: the SDL window (or SDL's offscreen surface) with its OpenGL 3.3 core
// context, and the one place SDL events are read. The render system opens it
// at install and pumps it at the start of every frame; listeners registered
// here see every SDL event in arrival order (the input module reads the mouse
// here). Quit, focus, minimise and resize are also handled by the window itself.
//
// The game draws into a 9:16 content area (the whole drawable unless
// keepAspect pillarboxes or letterboxes it); Screen holds its size in pixels
// and ToScreenPoint maps SDL window coordinates into it.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "engine/core/rect.h"
#include "engine/core/vector.h"

namespace engine {

class Engine;

struct WindowSettings {
  int width = 540;
  int height = 960;
  bool offscreen = false;
  bool resizable = true;
  /// Keep the content area at the opening width:height inside a resized window (bars around it).
  bool keepAspect = true;
  std::string title = "Car Park";
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Opens the window and its context, or reuses the open one (resized) when the
  /// mode matches. False, with one error line, when no GL 3.3 context can be made.
  static bool Open(const WindowSettings& settings);
  /// Closes the window and the context (GPU objects made in it are dropped).
  static void Close();
  static bool IsOpen();
  /// The OpenGL version and renderer strings of the open context (empty when closed).
  static const std::string& glDescription();

  /// Reads every pending SDL event: handles quit, focus, minimise and resize for
  /// `engine`, then hands each event to the listeners.
  static void PumpEvents(Engine& engine);
  /// Handles one event as PumpEvents would (tests feed synthetic events through it).
  static void DispatchEvent(Engine& engine, const SDL_Event& event);

  /// Adds a listener for every SDL event; returns an id for RemoveEventListener.
  /// Listeners added during a dispatch see the next event, removed ones see no more.
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int id);

  /// SDL window coordinates (points, origin top left) to screen pixels of the
  /// content area (origin bottom left, y up). Points outside the area map outside 0..size.
  static Vector2 ToScreenPoint(int windowX, int windowY);
  /// The content area inside the drawable, in drawable pixels with the origin at the bottom left.
  static Rect contentRect();
  /// Resizes the window (in window points) and the content area at once.
  static void Resize(int width, int height);
  /// 0 off, 1 wait for every vertical blank; applied to the context when it changes.
  static void SetSwapInterval(int interval);
  /// Shows the back buffer.
  static void Present();
  static void SetTitle(const std::string& title);

 private:
  static void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event);
  static void UpdateContentRect();
};

}  // namespace engine
