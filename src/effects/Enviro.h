#pragma once

#include "platform/scene/Component.h"

namespace platform {
class FieldVisitor;
class MusicLoop;
}  // namespace platform

namespace game {

// The root of an environment built for a match: background, ground and decoration live below it, and
// the music loop the match plays to.
class Enviro final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    const platform::MusicLoop* GetMusic() const { return m_Music; }

private:
    const platform::MusicLoop* m_Music = nullptr;
};

}  // namespace game
