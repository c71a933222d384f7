/*
 * Forwards each line to the calling thread's current logger, looked up anew on every call.
 */
#include "platform/services/Log.h"

#include "platform/services/Logger.h"

namespace platform {

void Log::Info(std::string_view text) {
    Logger::Current().Info(text);
}

void Log::Warning(std::string_view text) {
    Logger::Current().Warning(text);
}

void Log::Error(std::string_view text) {
    Logger::Current().Error(text);
}

}  // namespace platform
