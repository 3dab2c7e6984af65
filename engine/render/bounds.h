// Bounds lives in the core, shared with physics.
#pragma once

#include "engine/core/bounds.h"
