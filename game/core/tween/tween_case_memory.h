// TweenCaseMemory: recycled storage for tween cases. Every started animation
// is one object; games start them in frame code all the time (a bounce per
// car, a delayed call per tap), so the blocks are kept on free lists by size
// class and handed out again instead of going back to the heap. Main thread
// only, like the runner.
#pragma once

#include <cstddef>

class TweenCaseMemory {
public:
    TweenCaseMemory() = delete;

    // A block of at least `size` bytes aligned to `alignment`.
    static void* Allocate(std::size_t size, std::size_t alignment);
    // Gives back a block from Allocate with the same size and alignment.
    static void Release(void* block, std::size_t size, std::size_t alignment) noexcept;
};
