// LevelPoolHandler: still to come.
#include "game/gameplay/spawner/level_pool_handler.h"

void LevelPoolHandler::InitPools() {}
void LevelPoolHandler::ReturnEverythingToPool() {}
void LevelPoolHandler::ResetObstaclesSkinPools(bool /*withSpawn*/) {}
