/*
 * Ties an object's life to the handle its Refs read: the object holds one count itself, so the
 * handle is freed by whichever goes last, the object or the final Ref.
 */
#include "platform/scene/Object.h"

namespace platform {

Object::Object() : m_Handle(new ObjectHandle{{}, this, 1}) {}

Object::Object(std::string name) : m_Handle(new ObjectHandle{{}, this, 1}) {
    SetName(std::move(name));
}

void Object::SetName(std::string name) {
    // An object that has no name yet stays without an allocation when given an empty one.
    if (m_Name) {
        m_Name->text = std::move(name);
    } else if (!name.empty()) {
        m_Name = std::make_unique<Name>(Name{{}, std::move(name)});
    }
}

const std::string& Object::NoName() {
    static const std::string none;
    return none;
}

Object::~Object() {
    m_Handle->target = nullptr;
    if (--m_Handle->refs == 0) {
        delete m_Handle;
    }
}

}  // namespace platform
