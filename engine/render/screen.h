// Screen: the size in pixels of the surface the game draws to. The window
// keeps it current (resizes included); tests set it by hand. Cameras turn
// their normalised viewports into pixels with it.
#pragma once

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  /// Width of the drawing surface in pixels.
  static int width() { return width_; }
  /// Height of the drawing surface in pixels.
  static int height() { return height_; }
  /// Sets the size (the window does on resize; tests call it directly). Sizes below 1 become 1.
  static void SetResolution(int width, int height);
  /// Back to 540 x 960.
  static void ResetResolution() { SetResolution(kDefaultWidth, kDefaultHeight); }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace engine
