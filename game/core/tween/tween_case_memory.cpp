// Free lists of tween-case blocks by 16-byte size class. Blocks come from the
// global operator new the first time and are never handed back to it: the
// peak number of live cases is small and stable over a session.
#include "game/core/tween/tween_case_memory.h"

#include <array>
#include <new>

namespace {

constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kClassCount = 32;  // blocks up to 512 bytes are recycled

struct FreeLists {
    std::array<void*, kClassCount> heads{};
};

// NOTE: never destroyed, so that cases released by static destructors at exit
// still have somewhere to go.
FreeLists& Lists()
{
    static FreeLists* lists = new FreeLists();
    return *lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

bool Recycled(std::size_t size, std::size_t alignment)
{
    return alignment <= alignof(std::max_align_t) && ClassOf(size) < kClassCount;
}

}  // namespace

void* TweenCaseMemory::Allocate(std::size_t size, std::size_t alignment)
{
    if (!Recycled(size, alignment)) return ::operator new(size, std::align_val_t(alignment));
    const std::size_t c = ClassOf(size);
    void*& head = Lists().heads[c];
    if (head) {
        void* block = head;
        head = *static_cast<void**>(block);
        return block;
    }
    return ::operator new((c + 1) * kClassBytes);
}

void TweenCaseMemory::Release(void* block, std::size_t size, std::size_t alignment) noexcept
{
    if (!block) return;
    if (!Recycled(size, alignment)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    void*& head = Lists().heads[ClassOf(size)];
    *static_cast<void**>(block) = head;
    head = block;
}
