/*
 * Feeds waiting bullets onto a belt and turns them back into shots at its far end. SendItems adds
 * to a shared count, and one sequence drains that count, giving each item its share and a
 * callback. When an item arrives, the callback leads through OnItemPathEnded to FireShots, which
 * also serves when the prefab yields no usable item.
 */
#include "combat/PathSender.h"

#include <string>

#include "combat/PathBullet.h"
#include "combat/WeaponSlot.h"
#include "combat/path/Node.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace game {

RR_REGISTER_COMPONENT(PathSender);

namespace {

// Bullets an item carries when `_Waiting` are still to be sent.
int ItemSize(int _Waiting) {
    // Tested from the largest threshold down, so the first match wins. With 14 waiting, the items
    // carry 4, 3, 2, 2, 1, 1 and 1 as the count falls through 10, 7, 5, 3, 2 and 1.
    if (_Waiting > 12) {
        return 4;
    }
    if (_Waiting > 8) {
        return 3;
    }
    return _Waiting >= 5 ? 2 : 1;
}

}  // namespace

void PathSender::Fields(platform::FieldVisitor& f) {
    f.Required<PathBullet>("m_BulletPrefab", m_BulletPrefab, "the item prefab");
    f("m_DelayBetweenItems", m_DelayBetweenItems);
    f("m_MovablePath", m_MovablePath);
    f("m_WeaponSlot", m_WeaponSlot);
}

void PathSender::Validate(platform::ContentErrors& errors) const {
    if (m_DelayBetweenItems < 0.0f) {
        errors.Add(platform::ContentErrors::Where(*this, "m_DelayBetweenItems"), "must not be negative");
    }
    m_MovablePath.Validate(*this, "m_MovablePath", errors);
}

WeaponSlot* PathSender::GetWeaponSlot() const {
    return m_WeaponSlot.get();
}

void PathSender::SetWeaponSlot(WeaponSlot* _WeaponSlot) {
    m_WeaponSlot = _WeaponSlot;
}

void PathSender::SendItems(int _Count) {
    m_Count += _Count;
    if (!m_IsSending) {
        StartSequence(SendSequence());
    }
}

void PathSender::Clear() {
    StopAllSequences();
}

platform::Sequence PathSender::SendSequence() {
    m_IsSending = true;
    while (m_Count > 0) {
        const int size = ItemSize(m_Count);
        const std::vector<platform::Ref<path::Node>>& route = m_MovablePath.GetPath();
        // An empty route or an empty first reference falls back to the sender's own position.
        const path::Node* start = route.empty() ? nullptr : route.front().get();
        platform::Node* item = platform::Instantiate(
            m_BulletPrefab, *node(), start != nullptr ? start->GetPosition() : node()->position());
        PathBullet* bullet = item != nullptr ? item->GetComponent<PathBullet>() : nullptr;
        if (bullet != nullptr) {
            // The callback runs much later, so it holds a Ref and checks it on arrival instead of
            // keeping a bare pointer to the sender.
            platform::Ref<PathSender> self(this);
            bullet->PlayPath(&m_MovablePath, size, 0.0f, [self](PathBullet* _Bullet) {
                if (PathSender* sender = self.get()) {
                    sender->OnItemPathEnded(_Bullet);
                }
            });
        } else {
            // No item to carry them: the bullets go straight to the slot rather than being lost.
            platform::Log::Error("Treadmill " + node()->Path() + ": m_BulletPrefab makes no PathBullet; " +
                                 std::to_string(size) + " bullets fired without their item");
            if (item != nullptr) {
                platform::Destroy(item);
            }
            FireShots(size);
        }
        m_Count -= size;
        // The count is read again after the wait, so bullets added meanwhile can make the next
        // item larger. The wait also follows the last item, and the run counts as under way until
        // it ends.
        co_await platform::Seconds(m_DelayBetweenItems);
    }
    m_IsSending = false;
}

void PathSender::OnItemPathEnded(PathBullet* _Bullet) {
    // The count is read from the item before its node is destroyed.
    FireShots(_Bullet->GetCount());
    platform::Destroy(_Bullet->node());
}

void PathSender::FireShots(int _Count) {
    WeaponSlot* slot = m_WeaponSlot.get();
    if (slot == nullptr) {
        platform::Log::Warning("Treadmill " + node()->Path() + " feeds no weapon slot; " +
                               std::to_string(_Count) + " bullets are not fired");
        return;
    }
    for (int i = 0; i < _Count; ++i) {
        slot->Fire(false);
    }
}

}  // namespace game
