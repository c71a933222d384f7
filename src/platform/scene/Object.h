#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/SlabPool.h"

namespace platform {

class Object;

// The control block that Refs share with their target. It outlives the object it points at, so a Ref
// can tell that its target is gone. Worlds are single-threaded, so the count is a plain integer.
struct ObjectHandle : SlabAllocated {
    Object* target = nullptr;
    uint32_t refs = 0;
};

// Base of everything that lives in a scene (nodes and components): a name and a handle for Refs.
// Nodes and components live in the SlabPool: those of one size made one after another sit side by side,
// and ending one makes its slot free for the next without a call to the heap.
class Object : public SlabAllocated {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_Name ? m_Name->text : NoName(); }
    void SetName(std::string name);

    // True once destruction has begun; Refs already read empty.
    bool IsDestroyed() const { return m_Handle->target == nullptr; }

    ObjectHandle* handle() const { return m_Handle; }

private:
    friend class Scene;
    // Cuts every Ref to this object. Called when destruction begins.
    void Invalidate() { m_Handle->target = nullptr; }

    static const std::string& NoName();

    // Out of line, and only once set: components never have one, and every byte of the base pushes the
    // fields of each component class further from the start of the object.
    struct Name : SlabAllocated {
        std::string text;
    };
    std::unique_ptr<Name> m_Name;
    ObjectHandle* m_Handle;
};

}  // namespace platform
