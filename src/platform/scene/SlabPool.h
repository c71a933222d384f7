#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Memory for the small objects a scene makes and ends all the time (nodes, components, their handles,
// sequence frames), in size classes of 16 bytes up to kMaxSize. Each class hands out slots from blocks
// of many, in order, so objects made one after another sit side by side (an update pass over them reads
// memory in order); a freed slot is reused at once, without a call to the heap.
//
// Free lists are per thread (a World runs on one thread); a slot freed on another thread joins that
// thread's list. Blocks are never given back: the pool stays at its peak, as a scene reloaded again and
// again would reach it anyway. Larger sizes go to the heap.
//
// Under AddressSanitizer free slots are poisoned and a freed slot waits behind kQuarantine others of its
// class before it is reused, so a use after free is still reported.
class SlabPool {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kMaxSize = 1024;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kQuarantine = 256;
#endif

    static void* Allocate(size_t size);
    static void Free(void* p, size_t size) noexcept;

    // Slots of this thread's free lists (for tests and benchmarks).
    static size_t FreeSlots(size_t size);
};

// A base that puts a class's objects in the SlabPool. The size given back is the size of the class that
// was made, even through a base with a virtual destructor. Over-aligned classes go to the heap as usual.
struct SlabAllocated {
    static void* operator new(size_t size) { return SlabPool::Allocate(size); }
    static void operator delete(void* p, size_t size) noexcept { SlabPool::Free(p, size); }
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }
};

}  // namespace platform
