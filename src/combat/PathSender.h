#pragma once

#include "combat/path/NodePath.h"
#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

class PathBullet;
class WeaponSlot;

// The treadmill: bullets handed to it travel its belt as items of one to four bullets (4 while more
// than 12 wait, 3 while more than 8, 2 from 5, else 1), one item every m_DelayBetweenItems of game
// time, each made from m_BulletPrefab under the sender at the belt's first point. An item reaching the
// end fires that many plain shots through m_WeaponSlot and is destroyed. Items keep the belt's queue
// spacing, so when the sender is faster than the belt they bunch at the start.
class PathSender final : public SingletonMB<PathSender> {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Adds `_Count` bullets to those waiting and starts sending unless a sending run is already under
    // way (it takes them in turn).
    void SendItems(int _Count);
    // Stops the sending run. The items already on the belt still arrive and fire; the bullets waiting
    // stay counted, and the run is still taken as under way, so later SendItems only add to the count.
    void Clear();

    int GetCount() const { return m_Count; }
    bool IsSending() const { return m_IsSending; }
    path::NodePath& GetMovablePath() { return m_MovablePath; }
    WeaponSlot* GetWeaponSlot() const;
    void SetWeaponSlot(WeaponSlot* _WeaponSlot);
    void SetBulletPrefab(const platform::Prefab* _BulletPrefab) { m_BulletPrefab = _BulletPrefab; }

private:
    platform::Sequence SendSequence();
    void OnItemPathEnded(PathBullet* _Bullet);
    // Fires `_Count` plain shots through the slot (a line when there is no slot to fire them).
    void FireShots(int _Count);

    // Editor-set.
    const platform::Prefab* m_BulletPrefab = nullptr;
    float m_DelayBetweenItems = 0.0f;
    path::NodePath m_MovablePath;
    platform::Ref<WeaponSlot> m_WeaponSlot;

    int m_Count = 0;
    bool m_IsSending = false;
};

}  // namespace game
