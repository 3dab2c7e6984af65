// Image: draws a sprite (or a plain colour) in the element's rect: simple,
// nine-sliced (the sprite's border keeps its size) or filled. A filled image
// shows fillAmount (0..1) of itself, growing horizontally or vertically from
// an edge, or sweeping around a corner (Radial90), an edge (Radial180) or the
// centre (Radial360) from fillOrigin, clockwise or not; radial sweeps turn in
// the picture's own proportions, so fillAmount is always that share of the
// image's area (data files name the kind "imageType": "type" names the
// component's class there). Fill geometry is exact (triangles), not a shader cut-off. preserveAspect fits
// the sprite's shape inside the rect around the pivot.
#pragma once

#include "engine/ui/graphic.h"

namespace engine {
class Sprite;
class Texture;
}

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// fillOrigin values per fill method.
struct FillOrigin {
  enum Horizontal { Left = 0, Right = 1 };
  enum Vertical { Bottom = 0, Top = 1 };
  /// Radial90: the corner the sweep turns around.
  enum Radial90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  /// Radial180: the edge whose middle the sweep turns around.
  enum Radial180 { Radial180Bottom = 0, Radial180Left = 1, Radial180Top = 2, Radial180Right = 3 };
  /// Radial360: the direction from the centre the sweep starts in.
  enum Radial360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };
};

class Image : public Graphic {
  ENGINE_OBJECT(Image)

 public:
  Sprite* sprite() const { return sprite_; }
  /// Sprites are assets that live for the process; null draws a plain colour.
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  /// 0..3 (see FillOrigin); other values read as 0.
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  /// Sizes the rect to the sprite's pixels (100 sprite pixels per unit make one canvas unit per pixel).
  void SetNativeSize();

  void Populate(UiMesh& mesh, const Color& color) override;

  static void Reflect(TypeBuilder<Image>& t);

 private:
  Rect DrawRect() const;
  // `uv` and `tex` are the sprite's (the unit rect and null for a plain colour).
  void PopulateSliced(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const;
  void PopulateFilled(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const;
  void PopulateRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const;

  Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiImageTypeNames[] = {"Simple", "Sliced", "Filled"};
template <>
struct EnumNames<ui::ImageType> {
  static constexpr const char* const* names = kUiImageTypeNames;
  static constexpr int count = 3;
};
inline constexpr const char* kUiFillMethodNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr const char* const* names = kUiFillMethodNames;
  static constexpr int count = 5;
};
}  // namespace engine
