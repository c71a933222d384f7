#pragma once

#include "grid/GridGPObjectAction.h"

namespace game {

// Fires m_BulletCount bullets, doubled with every merge level.
class GridGPObjectAction_CreateBullets : public GridGPObjectAction {
public:
    // The most bullets a play may fire at merge level 0 (each merge doubles them).
    static constexpr int c_MaxBulletCount = 16;

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    int GetMergeLevel() const override { return m_MergeLevel; }
    void SetMergeLevel(int _MergeLevel) override { m_MergeLevel = _MergeLevel; }
    void Evaluate(Weapon* _Weapon, float& _BulletCount, GridGPObject* _Object) override;
    void Play(Weapon* _Weapon, int& _BulletCount, GridGPObject* _Object) override;

    // Bullets fired per play at the current merge level.
    int GetBulletCount() const;
    // What the counter shows: never less than 1.
    int GetDisplayBulletCount() const;

private:
    int m_BulletCount = 1;
    int m_MergeLevel = 0;
};

}  // namespace game
