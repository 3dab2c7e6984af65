// TweenCaseDefault has no behaviour of its own; this unit anchors the class.
#include "game/core/tween/tween_case_default.h"
