// Image pixels and PNG coding; see image.h.
#include "engine/render/image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace {
// Stores RGBA8 pixels bottom row first and converts them to and from PNG, whose rows run top down.
// WritePng encodes through EncodePng before it touches the disk, and LoadFile reads the whole file
// and hands it to LoadMemory, so the row flip sits in those two memory routines. Float channels
// are clamped and rounded on the way in: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Write callback for stb, which may deliver the PNG in several pieces; each is appended to the
// vector passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

Image::Image(int width, int height) { Resize(width, height); }

void Image::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Refills the whole buffer with zeros, so old pixels are lost even when the size stays the same.
  bytes_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

void Image::GetPixel8(int x, int y, uint8_t out[4]) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  // Four bytes per pixel, row by row: with width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  std::memcpy(out, &bytes_[(static_cast<size_t>(y) * width_ + x) * 4], 4);
}

Color Image::GetPixel(int x, int y) const {
  uint8_t p[4];
  GetPixel8(x, y, p);
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool Image::EncodePng(std::vector<uint8_t>& out, bool withAlpha) const {
  out.clear();
  if (empty()) return false;
  int channels = withAlpha ? 4 : 3;
  // PNG rows run top to bottom; ours bottom to top.
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * channels);
  for (int y = 0; y < height_; ++y) {
    // With height 3, output row 0 takes stored row 2 and output row 2 takes stored row 0.
    const uint8_t* src = &bytes_[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    uint8_t* dst = &rows[static_cast<size_t>(y) * width_ * channels];
    for (int x = 0; x < width_; ++x)
      for (int c = 0; c < channels; ++c) dst[x * channels + c] = src[x * 4 + c];
  }
  return stbi_write_png_to_func(AppendBytes, &out, width_, height_, channels, rows.data(), width_ * channels) != 0;
}

bool Image::WritePng(const std::filesystem::path& path, bool withAlpha) const {
  std::vector<uint8_t> png;
  if (!EncodePng(png, withAlpha)) {
    Log::Error("Could not encode an empty image as PNG for " + path.string());
    return false;
  }
  // A folder error is not reported here; it shows up when the file below fails to open.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Catches a failed open as well as a failed write.
  if (!out) {
    Log::Error("Could not write the PNG file " + path.string());
    return false;
  }
  return true;
}

bool Image::LoadMemory(const uint8_t* data, size_t size, Image& out) {
  int w = 0, h = 0, n = 0;
  // Asks for 4 channels whatever the source has, so the row copies below can assume RGBA. On
  // failure `out` keeps its old content.
  stbi_uc* pixels = data && size > 0 ? stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4) : nullptr;
  if (!pixels) return false;
  out.Resize(w, h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.bytes_[static_cast<size_t>(y) * w * 4], pixels + static_cast<size_t>(h - 1 - y) * w * 4,
                static_cast<size_t>(w) * 4);
  stbi_image_free(pixels);
  return true;
}

bool Image::LoadFile(const std::filesystem::path& path, Image& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open is neither good nor at its end, so it ends up as empty data and fails
  // below.
  if (!in.good() && !in.eof()) data.clear();
  if (!LoadMemory(data.data(), data.size(), out)) {
    // stb's reason is read only when there were bytes, since otherwise the decoder never ran.
    Log::Error("Could not read the image " + path.string() + ": " + (data.empty() ? "missing or empty" : stbi_failure_reason()));
    return false;
  }
  return true;
}

}  // namespace engine
