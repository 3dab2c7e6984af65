// TypeCatalogue: the shipped type records.
#include "tools/levels/type_catalogue.h"

namespace levels {

// Holds the type records in two function-local tables, built on first use and then unchanged, and
// answers lookups by linear scan. Pointers returned by the lookups point into these tables and
// need no freeing. Obstacle indices are positions in the list, so reordering it changes what they
// mean.
const std::vector<TypeCatalogue::CarType>& TypeCatalogue::Cars() {
  static const std::vector<CarType> cars = {
      {"levels/cars/car_1x2", 1, 2},
      {"levels/cars/car_1x3", 1, 3},
  };
  return cars;
}

const std::vector<TypeCatalogue::ObstacleType>& TypeCatalogue::Obstacles() {
  // The order is the level database's.
  static const std::vector<ObstacleType> obstacles = {
      {"templates/obstacles/block", 1, 1, Board::ObstacleKind::Plain, true},
      {"templates/obstacles/cones", 1, 2, Board::ObstacleKind::Plain, true},
      {"templates/obstacles/explosive_barrel", 1, 1, Board::ObstacleKind::Explosive, true},
      {"templates/obstacles/moving_barrier", 1, 1, Board::ObstacleKind::MovingBarrier, true},
  };
  return obstacles;
}

// Width and length are matched as given, not swapped: 1 by 2 finds a record, 2 by 1 gives null.
const TypeCatalogue::CarType* TypeCatalogue::CarOfSize(int width, int length) {
  for (const CarType& c : Cars())
    if (c.width == width && c.length == length) return &c;
  return nullptr;
}

const TypeCatalogue::ObstacleType* TypeCatalogue::ObstacleOf(Board::ObstacleKind kind, int width, int length) {
  const ObstacleType* found = nullptr;
  // The first match is kept unless it is not generated and a later match is; among equals the
  // earlier record wins.
  for (const ObstacleType& o : Obstacles())
    if (o.kind == kind && o.width == width && o.length == length && (!found || (o.generated && !found->generated)))
      found = &o;
  return found;
}

int TypeCatalogue::ObstacleIndex(std::string_view name) {
  const auto& all = Obstacles();
  for (size_t i = 0; i < all.size(); ++i) {
    std::string_view record = all[i].record;
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole record name serves
    // as the file name.
    std::string_view file = record.substr(record.rfind('/') + 1);
    if (name == record || name == file) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> TypeCatalogue::GeneratedObstacles(Board::ObstacleKind kind) {
  std::vector<int> out;
  const auto& all = Obstacles();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].kind == kind && all[i].generated) out.push_back(static_cast<int>(i));
  return out;
}

const char* ToString(Board::ObstacleKind kind) {
  switch (kind) {
    case Board::ObstacleKind::Plain: return "plain";
    case Board::ObstacleKind::Explosive: return "explosive";
    case Board::ObstacleKind::MovingBarrier: return "moving barrier";
  }
  return "?";
}

}  // namespace levels
