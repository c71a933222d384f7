#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SequenceScheduler.h"
#include "platform/scene/World.h"

namespace platform {

bool ComponentClass::Is(const std::type_info& asked, const Component* c,
                        bool (*test)(const Component*)) const {
    if (&asked == m_Type) {
        return true;
    }
    // Newest answers first: a new index asks every component of the scene about one class, and each
    // class's answer is the last it learnt.
    for (auto it = m_Answers.rbegin(); it != m_Answers.rend(); ++it) {
        if (it->first == &asked) {
            return it->second;
        }
    }
    const bool answer = test(c);
    m_Answers.emplace_back(&asked, answer);
    return answer;
}

Component::~Component() = default;

void Component::Fields(FieldVisitor&) {}

void Component::Validate(ContentErrors&) const {}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    // Comes before the early return and the hooks, so the runnable state matches the new flag in
    // either case.
    RefreshRunnable();
    // On an inactive node only the flag changes; PropagateActive calls the due OnEnable when the
    // node turns active.
    if (!m_Awoken || IsDestroyed() || !m_Node->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        m_Node->scene().QueueStart(this);
    }
    if (enabled && !m_EnabledCalled) {
        // Set before the call: if OnEnable itself calls SetEnabled(false), the nested call finds
        // true here and runs OnDisable.
        m_EnabledCalled = true;
        OnEnable();
    } else if (!enabled && m_EnabledCalled) {
        m_EnabledCalled = false;
        OnDisable();
    }
}

void Component::RefreshRunnable() {
    SetRunnable(m_Started && !m_PendingDestroy && m_Enabled && m_Node->m_ActiveInHierarchy);
}

void Component::SetRunnable(bool runnable) {
    if (runnable != m_Runnable) {
        m_Runnable = runnable;
        m_Node->scene().MarkRunnable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_Node->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (IsDestroyed() || m_PendingDestroy || !m_Node->activeInHierarchy()) {
        return {};  // a sequence cannot outlive its owner, so it never starts on a dead or hidden one
    }
    return m_Node->scene().world().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    for (SequenceTask* task : m_Sequences) {
        if (task->id == handle.id) {
            world().sequences().Stop(task);
            break;
        }
    }
    handle = {};
}

bool Component::IsSequenceRunning(const SequenceHandle& handle) const {
    for (const SequenceTask* task : m_Sequences) {
        // A finished task may still be in the list, so finding the id is not enough.
        if (task->id == handle.id && !task->finished) {
            return true;
        }
    }
    return false;
}

void Component::StopAllSequences() {
    if (m_Sequences.empty()) {
        return;
    }
    // Stopping removes the task from the list, so work on a copy; the last first, as each comes off the
    // end of the list.
    std::vector<SequenceTask*> tasks = m_Sequences;
    SequenceScheduler& scheduler = world().sequences();
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        scheduler.Stop(*it);
    }
}

void Destroy(Node* node) {
    if (node != nullptr) {
        node->scene().QueueDestroy(node);
    }
}

void Destroy(Component* component) {
    if (component != nullptr) {
        component->node()->scene().QueueDestroy(component);
    }
}

void Destroy(Node* node, float delaySeconds) {
    if (node != nullptr) {
        node->scene().QueueDestroy(node, delaySeconds);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        component->node()->scene().DestroyComponentNow(component);
    }
}

}  // namespace platform
