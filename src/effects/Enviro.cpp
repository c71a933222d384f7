/*
 * Passes its one field, the music loop, to the visitor and reports an environment without one,
 * since GetMusic returns the pointer unchecked.
 */
#include "effects/Enviro.h"

#include "platform/audio/MusicLoop.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(Enviro);

void Enviro::Fields(platform::FieldVisitor& f) {
    f("m_Music", m_Music);
}

void Enviro::Validate(platform::ContentErrors& errors) const {
    if (m_Music == nullptr) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Music"), "no music loop for this environment");
    }
}

}  // namespace game
