// Image: RGBA8 pixels in memory, row 0 at the bottom (as OpenGL reads them),
// with PNG reading and writing through stb. Screenshots, render-target
// read-backs and texture loading go through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class Image {
 public:
  Image() = default;
  /// A transparent black image; sizes below 0 become 0.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  /// width * height * 4 bytes, bottom row first.
  std::vector<uint8_t>& bytes() { return bytes_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  /// Keeps the buffer's capacity (a read-back into the same image allocates once).
  void Resize(int width, int height);

  /// Pixel (x, y) with y up from the bottom; clear outside the image.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  /// The 8-bit channels of pixel (x, y); zeros outside.
  void GetPixel8(int x, int y, uint8_t out[4]) const;

  /// Encodes a PNG (RGB unless withAlpha) into `out`; false when empty.
  bool EncodePng(std::vector<uint8_t>& out, bool withAlpha = false) const;
  /// Writes a PNG file, creating its folder; false (with an error line) on failure.
  bool WritePng(const std::filesystem::path& path, bool withAlpha = false) const;
  /// Reads a PNG (or any image stb reads); false (with an error line) when it cannot.
  static bool LoadFile(const std::filesystem::path& path, Image& out);
  /// Decodes image bytes in memory.
  static bool LoadMemory(const uint8_t* data, size_t size, Image& out);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
