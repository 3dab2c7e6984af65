// The update list a tween case runs in. Each list is advanced by one of the
// runner's frame callbacks (see tween.h); the numbers are stored in data.
#pragma once

enum class TweenType : int {
    Update = 0,  // walked in the frame update
    Fixed = 1,   // walked in every fixed physics step
    Late = 2,    // walked in the late update, after every frame update
};
