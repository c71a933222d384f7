#include "platform/content/ContentErrors.h"

#include <utility>

namespace platform {

ContentErrors::FileScope::FileScope(ContentErrors& errors, std::string file)
    : m_Errors(errors), m_Previous(std::exchange(errors.m_File, std::move(file))) {}

ContentErrors::FileScope::~FileScope() {
    m_Errors.m_File = std::move(m_Previous);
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
