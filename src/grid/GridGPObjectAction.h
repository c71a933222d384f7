#pragma once

#include "platform/scene/Component.h"

namespace game {

class GridGPObject;
class Weapon;

// Something a piece does when a shot passes through it. Pieces clone their actions from their kind's
// templates; each action is a child node of its piece.
class GridGPObjectAction : public platform::Component {
public:
    // -1: the action has no merge level (merging does not change it).
    virtual int GetMergeLevel() const { return -1; }
    virtual void SetMergeLevel(int _MergeLevel) { (void)_MergeLevel; }
    // Adds what the action would fire to the power preview.
    virtual void Evaluate(Weapon* _Weapon, float& _BulletCount, GridGPObject* _Object) = 0;
    // Fires with the weapon, adding what it fired to `_BulletCount`.
    virtual void Play(Weapon* _Weapon, int& _BulletCount, GridGPObject* _Object) = 0;
};

}  // namespace game
