// Vector2Int: reading [x, y] from data files.
#include "game/gameplay/level/vector2_int.h"

#include "engine/core/field_codec.h"

namespace engine {

bool FieldCodec<Vector2Int>::Load(const nlohmann::json& value, Vector2Int& out, LoadContext& ctx) {
  // The tests run left to right, so the elements are read only from an array of two. A number
  // written as 1.0 is refused, and out is untouched on failure.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
    ctx.Error("expected two integers [x, y]");
    return false;
  }
  out = Vector2Int(value[0].get<int>(), value[1].get<int>());
  return true;
}

}  // namespace engine
