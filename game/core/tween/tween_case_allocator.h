// TweenCaseAllocator: the standard-allocator face of TweenCaseMemory, used
// with std::allocate_shared so that a case and its reference count share one
// recycled block (see TweenCase::Create).
#pragma once

#include <cstddef>

#include "game/core/tween/tween_case_memory.h"

template <class T>
class TweenCaseAllocator {
public:
    using value_type = T;

    TweenCaseAllocator() = default;
    template <class U>
    TweenCaseAllocator(const TweenCaseAllocator<U>&)
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(TweenCaseMemory::Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TweenCaseMemory::Release(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const TweenCaseAllocator<U>&) const
    {
        return true;
    }
};
