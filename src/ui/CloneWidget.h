#pragma once

#include <string>

#include "platform/content/Instantiate.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace game {

// A clone of a widget template under `_Parent`, returned as its root's component of class T. Logs one
// line naming the owner's field and returns nullptr when the template is missing or has no T on its root.
template <class T>
T* CloneWidget(const platform::Prefab* _Prefab, platform::Node& _Parent, const char* _Owner,
               const char* _Field) {
    if (_Prefab == nullptr) {
        platform::Log::Error(std::string(_Owner) + ": " + _Field + " is not set");
        return nullptr;
    }
    platform::Node* root = platform::Instantiate(_Prefab, _Parent);
    T* widget = root != nullptr ? root->GetComponent<T>() : nullptr;
    if (root != nullptr && widget == nullptr) {
        platform::Log::Error(std::string(_Owner) + ": " + _Field +
                             " has no widget of the right kind on its root");
        platform::Destroy(root);
    }
    return widget;
}

}  // namespace game
