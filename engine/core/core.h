// The platform core in one include: objects, components, the frame loop,
// routines, delayed calls, time, maths, logging, settings and data files.
#pragma once

#include "engine/core/application.h"
#include "engine/core/asset.h"
#include "engine/core/asset_database.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/player_prefs.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
