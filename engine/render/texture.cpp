// Texture pixels and their GPU copy; see texture.h.
#include "engine/render/texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/graphics_device.h"

namespace engine {

// Keeps RGBA8 pixels in memory, bottom row first, and copies them to a GL texture only when
// drawing needs it. SetPixels and Apply raise a dirty flag; Bind checks it, along with the filter
// and wrap modes last sent, and calls Upload when something is out of date. Pixels can therefore
// be made and edited without graphics.
Texture::Texture(int width, int height, const uint8_t* rgba) {
  if (rgba) {
    SetPixels(width, height, rgba);
  } else {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
}

Texture::~Texture() {
  if (uint32_t name = handle_.Release()) {
    GLuint n = name;
    glDeleteTextures(1, &n);
  }
}

void Texture::SetPixels(int width, int height, const uint8_t* rgba, bool topRowFirst) {
  if (width < 1 || height < 1 || !rgba) {
    Log::Warning("Texture \"" + name() + "\" given no pixels; it is 1 x 1 transparent");
    width_ = height_ = 1;
    pixels_.assign(4, 0);
    dirty_ = true;
    return;
  }
  width_ = width;
  height_ = height;
  size_t row = static_cast<size_t>(width) * 4;
  pixels_.resize(row * height);
  if (!topRowFirst) {
    std::memcpy(pixels_.data(), rgba, row * height);
  } else {
    // Source rows are taken from the end: with height 4, row 0 here is source row 3.
    for (int y = 0; y < height; ++y) std::memcpy(&pixels_[row * y], rgba + row * (height - 1 - y), row);
  }
  dirty_ = true;
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Pixel (2, 1) of a texture 4 wide starts at byte (1 * 4 + 2) * 4 = 24.
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float v[4] = {c.r, c.g, c.b, c.a};
  // Clamping comes first so the result fits a byte; rounding then turns 0.5 * 255 = 127.5 into
  // 128.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(v[i]) * 255.0f));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

Texture* Texture::white() {
  // Never freed: renderers may still point at it while statics are torn down.
  static Texture* texture = [] {
    const uint8_t px[4] = {255, 255, 255, 255};
    auto* t = new Texture(1, 1, px);
    t->SetName("white");
    return t;
  }();
  return texture;
}

void Texture::Upload() const {
  GLuint name = handle_.Get();
  if (!name) {
    glGenTextures(1, &name);
    handle_.Set(name);
    // A new GL texture has no storage, so the pixels must be sent even if an earlier copy was up
    // to date.
    dirty_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  if (dirty_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
  }
  GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // GL's default minifying filter expects mipmaps. None are made here, so without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  uploadedFilter_ = filterMode;
  uploadedWrap_ = wrapMode;
}

void Texture::Bind(int unit) const {
  if (!GraphicsDevice::available()) return;
  // Both paths below bind to the active unit, so it is selected before they part.
  glActiveTexture(GL_TEXTURE0 + unit);
  GLuint name = handle_.Get();
  if (!name || dirty_ || uploadedFilter_ != filterMode || uploadedWrap_ != wrapMode) {
    Upload();
    return;
  }
  glBindTexture(GL_TEXTURE_2D, name);
}

}  // namespace engine
