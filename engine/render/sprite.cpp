// Sprites and the PNG loader; see sprite.h.
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

// Makes sprites from a texture rectangle and converts that rectangle to uv coordinates and world
// units. This constructor borrows its texture, while FromImage, and LoadPng through it, also give
// the sprite ownership. A pixelsPerUnit of zero or less becomes 100, so size never divides by
// zero.
Sprite::Sprite(Texture* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::FromImage(const Image& image, float pixelsPerUnit) {
  auto texture = std::make_unique<Texture>(std::max(image.width(), 1), std::max(image.height(), 1),
                                           image.empty() ? nullptr : image.bytes().data());
  Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  auto sprite = std::make_unique<Sprite>(texture.get(), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
  // Moving the unique_ptr leaves the Texture at the same address, so the raw pointer given to the
  // constructor stays valid.
  sprite->ownedTexture_ = std::move(texture);
  return sprite;
}

std::unique_ptr<Asset> Sprite::LoadPng(const std::filesystem::path& file) {
  Image image;
  if (!Image::LoadFile(file, image)) return nullptr;
  auto sprite = FromImage(image);
  sprite->ownedTexture_->SetName(file.stem().string());
  return sprite;
}

Rect Sprite::uvRect() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // A rectangle at x 32, 64 wide, in a texture 256 wide gives u 0.125 and width 0.25.
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vector2 Sprite::size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

}  // namespace engine
