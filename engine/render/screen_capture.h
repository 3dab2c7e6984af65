// ScreenCapture: screenshots of the rendered frame. A capture asked for during
// a frame is written once that frame has been drawn (after the overlays).
// Relative paths are taken inside the persistent data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Image;

class ScreenCapture {
 public:
  /// Writes the current frame, once drawn, to a PNG file; a failure logs one error.
  /// Without graphics (or without the render system) the request is dropped with one warning.
  static void CaptureScreenshot(const std::string& path);
  /// Reads the most recently drawn frame into `out`; false (out untouched) without graphics.
  static bool ReadScreenPixels(Image& out);

  // --- Used by the render system -----------------------------------------------------
  static bool HasPending();
  /// Writes every pending capture from `frame`.
  static void WritePending(const Image& frame);
  /// Drops pending captures, warning once per capture (no graphics to take them).
  static void DropPending();
  /// Where a capture path ends up.
  static std::filesystem::path Resolve(const std::string& path);
};

}  // namespace engine
