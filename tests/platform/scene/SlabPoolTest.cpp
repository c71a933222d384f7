#include "platform/scene/SlabPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/scene/Component.h"
#include "support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using platform::SlabPool;

namespace {

class Bullet : public platform::Component {
public:
    float x = 0.0f;
};

// Free lists are per thread: a fresh thread starts with none, whatever other tests left behind.
template <class F>
void OnFreshThread(F body) {
    std::thread(body).join();
}

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

// Objects of one size made one after another sit side by side, so a pass over them reads memory in order.
TEST(SlabPoolTest, ComponentsMadeInARowAreContiguous) {
    OnFreshThread([] {
        test::TestWorld tw;
        std::vector<Bullet*> bullets;
        for (int i = 0; i < 8; ++i) {
            bullets.push_back(tw.CreateNode("b")->AddComponent<Bullet>());
        }
        const size_t stride = (sizeof(Bullet) + SlabPool::kGrain - 1) / SlabPool::kGrain * SlabPool::kGrain;
        int adjacent = 0;
        for (size_t i = 1; i < bullets.size(); ++i) {
            adjacent += Address(bullets[i]) - Address(bullets[i - 1]) == stride ? 1 : 0;
            EXPECT_EQ(Address(bullets[i]) % alignof(std::max_align_t), 0u);
        }
        EXPECT_GE(adjacent, 6);  // at most one block boundary among 8
    });
}

// A freed slot goes back to its size class and is handed out again; under AddressSanitizer it is
// poisoned while free and waits behind the quarantine, so a use after free is still caught.
TEST(SlabPoolTest, FreedSlotsAreReusedAndPoisonedWhileFree) {
    OnFreshThread([] {
        constexpr size_t kSize = 200;
        void* p = SlabPool::Allocate(kSize);
        static_cast<char*>(p)[kSize - 1] = 1;
        SlabPool::Free(p, kSize);
        EXPECT_EQ(SlabPool::FreeSlots(kSize), 1u);
        EXPECT_EQ(SlabPool::FreeSlots(kSize + 8), 1u);  // the same class of 16 bytes
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_TRUE(__asan_address_is_poisoned(p));
        EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(p) + kSize - 1));
        std::vector<void*> extra;
        for (size_t i = 0; i < SlabPool::kQuarantine; ++i) {
            extra.push_back(SlabPool::Allocate(kSize));
            EXPECT_NE(extra.back(), p);
        }
        for (void* q : extra) {
            SlabPool::Free(q, kSize);
        }
        void* again = SlabPool::Allocate(kSize);  // past the quarantine: the oldest comes back
        EXPECT_EQ(again, p);
        EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + kSize - 1));
        SlabPool::Free(again, kSize);
#else
        EXPECT_EQ(SlabPool::Allocate(kSize), p);
        SlabPool::Free(p, kSize);
#endif
        void* big = SlabPool::Allocate(SlabPool::kMaxSize + 1);  // past the classes: the heap
        SlabPool::Free(big, SlabPool::kMaxSize + 1);
        EXPECT_EQ(SlabPool::FreeSlots(SlabPool::kMaxSize + 1), 0u);
    });
}
