// TweenCaseTransfomDoPath: moves a transform along a polyline at constant
// speed over the path's total length: the first leg runs from where the
// object stands when the case is made to the first point. No easing.
#pragma once

#include <vector>

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomDoPath : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  /// Reads the start position and measures the legs.
  TweenCaseTransfomDoPath(engine::Transform* tweenObject, std::vector<engine::Vector3> path);

  /// The point on the current leg at the progress's share of that leg.
  void Invoke() override;
  /// The last point of the path (nothing for an empty path).
  void DefaultComplete() override;

  std::vector<engine::Vector3> path;
  /// Per point: the share of the total length reached at that point.
  std::vector<float> maxStateValues;
  /// The current leg (it ends at path[index]).
  int index = 0;

 private:
  void Apply(const engine::Vector3& position);
};
