#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : m_Name(std::move(name)) {
        if (const char* v = std::getenv(m_Name.c_str())) {
            m_Saved = v;
        }
        setenv(m_Name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_Saved) {
            setenv(m_Name.c_str(), m_Saved->c_str(), 1);
        } else {
            unsetenv(m_Name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    std::optional<std::string> m_Saved;
};

}  // namespace test
