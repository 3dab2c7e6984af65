// Sprite: a rectangle of a texture with a pivot and a size in world units,
// drawn by sprite renderers and by user-interface images. PNG files under the
// asset folder load as sprites over the whole image (the sprite owns that
// texture); code can cut sprites out of any texture it keeps alive.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/asset.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

namespace engine {

class Image;
class Texture;

class Sprite : public Asset {
  ENGINE_OBJECT(Sprite)

 public:
  Sprite();
  /// A sprite over `rect` (pixels) of `texture`, which it does not own.
  Sprite(Texture* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  ~Sprite() override;

  /// A sprite over the whole image, owning a texture made from it.
  static std::unique_ptr<Sprite> FromImage(const Image& image, float pixelsPerUnit = 100.0f);
  /// The ".png" loader of the asset database; null (with an error line) for a broken file.
  static std::unique_ptr<Asset> LoadPng(const std::filesystem::path& file);

  Texture* texture() const { return texture_; }
  /// The sprite's rectangle in texture pixels.
  const Rect& rect() const { return rect_; }
  /// Pivot as a fraction of the rectangle (0.5, 0.5 is the centre).
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Nine-slice border in pixels: left, bottom, right, top.
  Vector4 border;
  /// The rectangle in uv coordinates of the texture.
  Rect uvRect() const;
  /// Size in world units (pixels / pixelsPerUnit).
  Vector2 size() const;

 private:
  Texture* texture_ = nullptr;
  std::unique_ptr<Texture> ownedTexture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
