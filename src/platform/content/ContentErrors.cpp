#include "platform/content/ContentErrors.h"

#include <utility>

#include "platform/content/JsonText.h"
#include "platform/content/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

ContentErrors::FileScope::FileScope(ContentErrors& errors, std::string file)
    : m_Errors(errors), m_Previous(std::exchange(errors.m_File, std::move(file))) {}

ContentErrors::FileScope::~FileScope() {
    m_Errors.m_File = std::move(m_Previous);
}

std::string ContentErrors::Where(const Component& component, std::string_view field) {
    std::string where;
    // Walks up from the node and puts each name in front: Body, then Truck/Body.
    for (const Node* n = component.node(); n != nullptr; n = n->parent()) {
        where.insert(0, where.empty() ? ShortText(n->name()) : ShortText(n->name()) + "/");
    }
    where += ':';
    where += TypeName(typeid(component));
    if (!field.empty()) {
        where += '.';
        where += field;
    }
    return where;
}

void ContentErrors::Add(std::string_view where, std::string_view what) {
    std::string line = m_File;
    if (!where.empty()) {
        if (!line.empty()) {
            line += ": ";
        }
        line += where;
    }
    if (!line.empty()) {
        line += ": ";
    }
    line += what;
    AddLine(std::move(line));
}

void ContentErrors::AddLine(std::string line) {
    ++m_Offered;
    CutText(line, kMaxLine);
    if (m_Seen.insert(line).second) {
        m_Lines.push_back(std::move(line));
    }
}

std::string ContentErrors::Text() const {
    std::string out;
    for (const std::string& line : m_Lines) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace platform
