// Texture: an RGBA8 image kept in memory and uploaded to the GPU when first
// drawn (and again after its pixels change). Row 0 is the bottom row (v = 0),
// matching uv coordinates with y up. Textures made by code are owned by their
// maker; textures loaded from PNG files belong to their Sprite asset.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/render/gpu_handle.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture : public Asset {
  ENGINE_OBJECT(Texture)

 public:
  Texture() = default;
  /// A texture of the given size from RGBA8 pixels (bottom row first); null pixels give transparent black.
  Texture(int width, int height, const uint8_t* rgba = nullptr);
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// RGBA8, width * height * 4 bytes, bottom row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Replaces size and pixels (bottom row first unless `topRowFirst`); uploaded at the next draw.
  /// A size below 1 or a missing buffer gives a 1 x 1 transparent texture, with one warning.
  void SetPixels(int width, int height, const uint8_t* rgba, bool topRowFirst = false);
  /// One pixel; out-of-range coordinates are ignored (Get returns clear).
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  /// Marks the pixels changed after writes through SetPixel.
  void Apply() { dirty_ = true; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  /// A 1 x 1 opaque white texture that lives for the process (the default for untextured drawing).
  static Texture* white();

  /// Binds the texture to a texture unit, uploading it first when needed (render thread only).
  void Bind(int unit) const;

 private:
  void Upload() const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  mutable GpuHandle handle_;
  mutable bool dirty_ = true;
  mutable FilterMode uploadedFilter_ = FilterMode::Bilinear;
  mutable TextureWrapMode uploadedWrap_ = TextureWrapMode::Clamp;
};

}  // namespace engine
