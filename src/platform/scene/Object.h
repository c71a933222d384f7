#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

class Object;

// The control block that Refs share with their target. It outlives the object it points at, so a Ref
// can tell that its target is gone. Worlds are single-threaded, so the count is a plain integer.
struct ObjectHandle {
    Object* target = nullptr;
    uint32_t refs = 0;
};

// Base of everything that lives in a scene (nodes and components): a name and a handle for Refs.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // True once destruction has begun; Refs already read empty.
    bool IsDestroyed() const { return m_Handle->target == nullptr; }

    ObjectHandle* handle() const { return m_Handle; }

private:
    friend class Scene;
    // Cuts every Ref to this object. Called when destruction begins.
    void Invalidate() { m_Handle->target = nullptr; }

    std::string m_Name;
    ObjectHandle* m_Handle;
};

}  // namespace platform
