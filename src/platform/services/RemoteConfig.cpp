#include "platform/services/RemoteConfig.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace platform {

RemoteConfig::RemoteConfig(std::optional<std::filesystem::path> file) : m_File(std::move(file)) {}

void RemoteConfig::Tick() {
    if (!m_Read) {
        m_Read = true;
        Read();
    }
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!m_Ready) {
        return defaultValue;
    }
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? found->second : defaultValue;
}

void RemoteConfig::Read() {
    // No configuration is a normal state (offline, first launch): not ready, nothing logged.
    if (!m_File || !std::filesystem::is_regular_file(*m_File)) {
        return;
    }
    const std::string name = m_File->string();
    std::ifstream in(*m_File, std::ios::binary);
    if (!in.is_open()) {
        Log::Error(name + ": cannot open the remote configuration");
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        Log::Error(name + ": remote configuration is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        Log::Error(name + ": remote configuration must be a JSON object of values");
        return;
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            values[key] = value.dump();
        } else {
            Log::Error(name + ": \"" + key + "\": expected text, a number or true/false, got " +
                       value.type_name());
            return;
        }
    }
    m_Values = std::move(values);
    m_Ready = true;
}

}  // namespace platform
