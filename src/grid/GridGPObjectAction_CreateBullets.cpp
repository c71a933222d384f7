/*
 * Turns a base count and a merge level into a number of shots. GetBulletCount does the arithmetic,
 * and the preview, the label and the play all read it, so they agree except where the label lifts
 * 0 to 1.
 */
#include "grid/GridGPObjectAction_CreateBullets.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "combat/Weapon.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(GridGPObjectAction_CreateBullets);

void GridGPObjectAction_CreateBullets::Fields(platform::FieldVisitor& f) {
    f("m_BulletCount", m_BulletCount);
}

void GridGPObjectAction_CreateBullets::Validate(platform::ContentErrors& errors) const {
    if (m_BulletCount < 0 || m_BulletCount > c_MaxBulletCount) {
        errors.Add(
            platform::ContentErrors::Where(*this, "m_BulletCount"),
            "must be 0 to " + std::to_string(c_MaxBulletCount) + ", got " + std::to_string(m_BulletCount));
    }
}

int GridGPObjectAction_CreateBullets::GetBulletCount() const {
    // m_BulletCount x 2^level, held within int however far a piece is merged.
    const int level = std::clamp(m_MergeLevel, 0, 31);
    // With 3 bullets, level 2 gives 12. The product is formed in 64 bits because the shift reaches
    // 31: 1 bullet there makes 2147483648, one above the int limit, and is clamped to 2147483647.
    const std::int64_t n = static_cast<std::int64_t>(m_BulletCount) * (std::int64_t{1} << level);
    return static_cast<int>(
        std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int GridGPObjectAction_CreateBullets::GetDisplayBulletCount() const {
    return std::max(GetBulletCount(), 1);
}

void GridGPObjectAction_CreateBullets::Evaluate(Weapon*, float& _BulletCount, GridGPObject*) {
    _BulletCount += static_cast<float>(GetBulletCount());
}

void GridGPObjectAction_CreateBullets::Play(Weapon* _Weapon, int& _BulletCount, GridGPObject*) {
    const int n = GetBulletCount();
    // Added before the weapon test, so a call with a null weapon still reports the bullets without
    // firing.
    _BulletCount += n;
    if (_Weapon == nullptr) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        _Weapon->Fire(false);
    }
}

}  // namespace game
