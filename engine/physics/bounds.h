// Bounds lives in the core, shared with rendering.
#pragma once

#include "engine/core/bounds.h"
