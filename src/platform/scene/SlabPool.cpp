#include "platform/scene/SlabPool.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RR_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define RR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define RR_POISON(p, n) ((void)(p), (void)(n))
#define RR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

namespace {

constexpr size_t kClasses = SlabPool::kMaxSize / SlabPool::kGrain;
constexpr size_t kBlockBytes = 64 * 1024;

size_t ClassOf(size_t size) {
    return (std::max<size_t>(size, 1) - 1) / SlabPool::kGrain;
}

struct ThreadPool;

// Every block ever taken and every thread's lists, kept reachable (the pool never gives memory back, and
// leak checkers see it held). Touched only when a class needs a new block or a thread its first slot.
struct Blocks {
    std::mutex mutex;
    std::vector<void*> all;
    std::vector<ThreadPool*> pools;
};
Blocks& AllBlocks() {
    static auto* blocks = new Blocks;  // never destroyed: slots may be freed during static destruction
    return *blocks;
}

struct SizeClass {
    char* next = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    std::deque<void*> free;  // oldest first
#else
    std::vector<void*> free;  // most recent last
#endif
};

struct ThreadPool {
    std::array<SizeClass, kClasses> classes;
};
// A pointer, not the lists themselves: an object may be freed after the thread's own thread_local
// objects are gone (a static holding one), and the lists must still be there.
thread_local ThreadPool* t_Pool = nullptr;

ThreadPool& Pool() {
    if (t_Pool == nullptr) {
        t_Pool = new ThreadPool;
        Blocks& blocks = AllBlocks();
        std::lock_guard lock(blocks.mutex);
        blocks.pools.push_back(t_Pool);
    }
    return *t_Pool;
}

void* TakeFresh(SizeClass& sc, size_t slotBytes) {
    if (sc.next == nullptr || static_cast<size_t>(sc.end - sc.next) < slotBytes) {
        const size_t bytes = std::max(kBlockBytes, slotBytes * 16);
        // Line-aligned, so that a slot of a multiple of 64 bytes starts a cache line.
        char* block = static_cast<char*>(::operator new (bytes, std::align_val_t{64}));
        {
            Blocks& blocks = AllBlocks();
            std::lock_guard lock(blocks.mutex);
            blocks.all.push_back(block);
        }
        RR_POISON(block, bytes);
        sc.next = block;
        sc.end = block + (bytes / slotBytes) * slotBytes;
    }
    void* slot = sc.next;
    sc.next += slotBytes;
    return slot;
}

}  // namespace

void* SlabPool::Allocate(size_t size) {
    if (size > kMaxSize) {
        return ::operator new(size);
    }
    const size_t index = ClassOf(size);
    SizeClass& sc = Pool().classes[index];
    void* slot = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    if (sc.free.size() > kQuarantine) {
        slot = sc.free.front();
        sc.free.pop_front();
    }
#else
    if (!sc.free.empty()) {
        slot = sc.free.back();
        sc.free.pop_back();
    }
#endif
    if (slot == nullptr) {
        slot = TakeFresh(sc, (index + 1) * kGrain);
    }
    RR_UNPOISON(slot, size);
    return slot;
}

void SlabPool::Free(void* p, size_t size) noexcept {
    if (p == nullptr) {
        return;
    }
    if (size > kMaxSize) {
        ::operator delete(p, size);
        return;
    }
    const size_t index = ClassOf(size);
    RR_POISON(p, (index + 1) * kGrain);
    try {
        Pool().classes[index].free.push_back(p);
    } catch (...) {
        // Out of memory for the list itself: the slot is lost to reuse, still held by its block.
    }
}

size_t SlabPool::FreeSlots(size_t size) {
    return size > kMaxSize ? 0 : Pool().classes[ClassOf(size)].free.size();
}

}  // namespace platform
