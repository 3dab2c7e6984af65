// CoreExtensions: the colour and vector helpers.
#include "game/core/animation/core_extensions.h"

using namespace engine;

// Not clamped: 510 gives 2. The argument's type picks the overload, so a literal 1 means 1/255,
// nearly clear, while 1.0f means fully opaque.
Color CoreExtensions::SetAlpha(const Color& color, int a) { return {color.r, color.g, color.b, a / 255.0f}; }

Color CoreExtensions::SetAlpha(const Color& color, float a) { return {color.r, color.g, color.b, a}; }

Vector3 CoreExtensions::SetX(const Vector3& vector, float x) { return {x, vector.y, vector.z}; }

Vector3 CoreExtensions::SetY(const Vector3& vector, float y) { return {vector.x, y, vector.z}; }

Vector3 CoreExtensions::SetZ(const Vector3& vector, float z) { return {vector.x, vector.y, z}; }

Vector2 CoreExtensions::AddToX(const Vector2& vector, float x) { return {vector.x + x, vector.y}; }
