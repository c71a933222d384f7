#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

namespace path {
class NodeAgent;
class NodePath;
}  // namespace path

// One item on a treadmill belt, standing for one to four bullets. Its agent carries it along the belt;
// at the end it hands itself to the end callback. Destroyed while still on the belt, it leaves the
// belt's queue so that the items behind move up.
class PathBullet final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Sends the item along `_NodePath` carrying `_Count` bullets, `_XOffset` to the right of the centre
    // line; `_OnEnded` gets the item when it reaches the end.
    void PlayPath(path::NodePath* _NodePath, int _Count, float _XOffset,
                  std::function<void(PathBullet*)> _OnEnded);
    void StopPath();
    int GetCount() const { return m_Count; }
    bool IsPlaying() const { return m_IsPlaying; }
    path::NodeAgent* GetNodeAgent() const;

protected:
    void OnDestroy() override;

private:
    void OnPathEnded();

    platform::Ref<path::NodeAgent> m_NodeAgent;  // editor-set
    bool m_IsPlaying = false;
    int m_Count = 0;
    std::function<void(PathBullet*)> m_EndCallback;
};

}  // namespace game
