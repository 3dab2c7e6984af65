// EnvironmentController: road end points; the layout is still to come.
#include "game/gameplay/environment/environment_controller.h"

#include "engine/core/field_codec.h"
#include "game/gameplay/environment/environment_win_panel.h"

using namespace engine;

void EnvironmentController::Reflect(TypeBuilder<EnvironmentController>& t) {
  t.Field("topRoad", &EnvironmentController::topRoad)
      .Field("rightRoad", &EnvironmentController::rightRoad)
      .Field("bottomRoad", &EnvironmentController::bottomRoad)
      .Field("leftOutRoadEndPoint", &EnvironmentController::leftOutRoadEndPoint)
      .Field("bottomRoadEndPoint", &EnvironmentController::bottomRoadEndPoint)
      .Field("rightRoadEndPoint", &EnvironmentController::rightRoadEndPoint)
      .Field("topRoadEndPoint", &EnvironmentController::topRoadEndPoint);
}

void EnvironmentController::Init(const Level* /*level*/, bool /*clear*/) {}
void EnvironmentController::Init(EnvironmentController* /*refference*/) {}
void EnvironmentController::NewLevelTransition(const Level* /*level*/) {}
void EnvironmentController::FirstTap() {}
void EnvironmentController::ShowWinPanel(const Level* /*level*/, int /*amountOfCoins*/) {}
void EnvironmentController::ShowLosePanel(const Level* /*level*/) {}
void EnvironmentController::CloseLosePanel(const Level* /*level*/) {}

Vector3 EnvironmentController::GetFinishPosition(const GameObject* road) const {
  const Ref<GameObject>* end = &leftOutRoadEndPoint;
  if (road && road == bottomRoad.Get()) end = &bottomRoadEndPoint;
  else if (road && road == rightRoad.Get()) end = &rightRoadEndPoint;
  else if (road && road == topRoad.Get()) end = &topRoadEndPoint;
  GameObject* point = end->Get();
  return point ? point->transform().position() : Vector3();
}

::EnvironmentWinPanel* EnvironmentController::EnvironmentWinPanel() const {
  return GetComponent<::EnvironmentWinPanel>();
}

ENGINE_REGISTER_TYPE(EnvironmentController);
