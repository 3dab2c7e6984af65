// TweenCaseTransfomDoPath: leg shares and the walk along them.
#include "game/core/animation/tween_case_transfom_do_path.h"

#include <utility>

#include "engine/core/mathf.h"

using namespace engine;

TweenCaseTransfomDoPath::TweenCaseTransfomDoPath(Transform* tweenObject_, std::vector<Vector3> path_)
    : TweenCaseFunction(tweenObject_, path_.empty() ? Vector3{} : path_.back()), path(std::move(path_)) {
  if (Transform* t = Target()) startValue = t->position();
  maxStateValues.resize(path.size());
  float total = 0.0f;
  for (size_t i = 0; i < path.size(); ++i) {
    total += Vector3::Distance(i == 0 ? startValue : path[i - 1], path[i]);
    maxStateValues[i] = total;
  }
  // NOTE: a path of total length 0 (every point where the object stands) would
  // divide by zero; every point then counts as reached at the end.
  for (float& share : maxStateValues) share = total > 0.0f ? share / total : 1.0f;
}

void TweenCaseTransfomDoPath::Invoke() {
  if (path.empty()) return;
  index = static_cast<int>(path.size()) - 1;
  for (size_t i = 0; i < maxStateValues.size(); ++i) {
    if (maxStateValues[i] > state) {
      index = static_cast<int>(i);
      break;
    }
  }
  const Vector3& from = index == 0 ? startValue : path[index - 1];
  const float legStart = index == 0 ? 0.0f : maxStateValues[index - 1];
  const float legShare = maxStateValues[index] - legStart;
  const float fraction = legShare > 0.0f ? Mathf::Clamp01((state - legStart) / legShare) : 1.0f;
  Apply(Vector3::LerpUnclamped(from, path[index], fraction));
}

void TweenCaseTransfomDoPath::DefaultComplete() {
  if (!path.empty()) Apply(path.back());
}

void TweenCaseTransfomDoPath::Apply(const Vector3& position) {
  if (Transform* t = Target()) t->SetPosition(position);
}
