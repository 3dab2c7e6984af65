// UI property setters and getters for animation curves.
#include "engine/animator/ui_animated_properties.h"

#include "engine/animator/animated_property_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using ui::CanvasGroup;
using ui::Graphic;
using ui::Image;
using ui::RectTransform;

// Connects float animation curves to UI components. RegisterUiAnimatedProperties makes the element
// types known by name, then gives AnimatedPropertyRegistry a getter and a setter lambda for each
// property. Both lambdas receive a plain Object and cast it down with As, which does not check the
// type, so they must be called with objects of the type they were registered under. A setter for
// one part of a colour or vector reads the whole value, replaces that part and writes the result
// back through the component's own setter.
template <class T>
const T& As(const Object& o) { return static_cast<const T&>(o); }
template <class T>
T& As(Object& o) { return static_cast<T&>(o); }

// One colour channel of a drawn element; the colour is set whole so that the
// element sees an ordinary colour change.
template <float Color::*Channel>
void RegisterColorChannel(const char* property) {
  // Channel is a template argument, so both lambdas know their channel without capturing anything.
  AnimatedPropertyRegistry::RegisterComponentProperty(
      Graphic::StaticType(), property, [](const Object& o) { return As<Graphic>(o).color().*Channel; },
      [](Object& o, float v) {
        Graphic& g = As<Graphic>(o);
        // The other three channels have to survive the write: with (1, 0.5, 0, 1) and alpha set to
        // 0.25, the element receives (1, 0.5, 0, 0.25).
        Color c = g.color();
        c.*Channel = v;
        g.SetColor(c);
      });
}

template <float Vector2::*Axis>
void RegisterAnchoredPosition(const char* property) {
  AnimatedPropertyRegistry::RegisterComponentProperty(
      RectTransform::StaticType(), property,
      [](const Object& o) { return As<RectTransform>(o).anchoredPosition().*Axis; },
      [](Object& o, float v) {
        RectTransform& r = As<RectTransform>(o);
        // Read afresh on each call, so separate x and y curves combine: from (10, 20), writing x =
        // 5 and then y = 7 gives (5, 20) and then (5, 7).
        Vector2 p = r.anchoredPosition();
        p.*Axis = v;
        r.SetAnchoredPosition(p);
      });
}

template <float Vector2::*Axis>
void RegisterSizeDelta(const char* property) {
  AnimatedPropertyRegistry::RegisterComponentProperty(
      RectTransform::StaticType(), property, [](const Object& o) { return As<RectTransform>(o).sizeDelta().*Axis; },
      [](Object& o, float v) {
        RectTransform& r = As<RectTransform>(o);
        Vector2 s = r.sizeDelta();
        s.*Axis = v;
        r.SetSizeDelta(s);
      });
}

}  // namespace

void RegisterUiAnimatedProperties() {
  // Paths name classes: make the element classes known by name even before
  // the UI module registers them itself.
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<ui::Text>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<RectTransform>();
  RegisterColorChannel<&Color::r>("color.r");
  RegisterColorChannel<&Color::g>("color.g");
  RegisterColorChannel<&Color::b>("color.b");
  RegisterColorChannel<&Color::a>("color.a");
  AnimatedPropertyRegistry::RegisterComponentProperty(
      CanvasGroup::StaticType(), "alpha", [](const Object& o) { return As<CanvasGroup>(o).alpha(); },
      [](Object& o, float v) { As<CanvasGroup>(o).SetAlpha(v); });
  AnimatedPropertyRegistry::RegisterComponentProperty(
      Image::StaticType(), "fillAmount", [](const Object& o) { return As<Image>(o).fillAmount(); },
      [](Object& o, float v) { As<Image>(o).SetFillAmount(v); });
  RegisterAnchoredPosition<&Vector2::x>("anchoredPosition.x");
  RegisterAnchoredPosition<&Vector2::y>("anchoredPosition.y");
  RegisterSizeDelta<&Vector2::x>("sizeDelta.x");
  RegisterSizeDelta<&Vector2::y>("sizeDelta.y");
}

}  // namespace engine
