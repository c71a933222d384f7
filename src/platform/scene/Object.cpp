#include "platform/scene/Object.h"

namespace platform {

Object::Object() : m_Handle(new ObjectHandle{this, 1}) {}

Object::Object(std::string name) : m_Name(std::move(name)), m_Handle(new ObjectHandle{this, 1}) {}

Object::~Object() {
    m_Handle->target = nullptr;
    if (--m_Handle->refs == 0) {
        delete m_Handle;
    }
}

}  // namespace platform
