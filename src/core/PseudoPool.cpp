/*
 * Picks a random name whose length lies strictly between two bounds. It draws from a working copy
 * of the list and discards misfits until one fits or the copy is empty, logging a warning on
 * either failure path.
 */
#include "core/PseudoPool.h"

#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/services/Log.h"

namespace game {

namespace {

// Length as a player sees it: UTF-8 continuation bytes do not start a character.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the top bits 10, so "é", stored as C3 A9, counts once.
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string Bounds(int _min, int _max) {
    return "min:" + std::to_string(_min) + " max:" + std::to_string(_max) + " return empty";
}

}  // namespace

void PseudoPool::Fields(platform::FieldVisitor& f) {
    f("_strings", _strings);
}

std::string PseudoPool::GetRandomString(int _minCharacterCount, int _maxCharacterCount,
                                        platform::Random& _random) const {
    // Equal bounds pass this check, but no length fits strictly between them, so they end at the
    // warning below the loop.
    if (_maxCharacterCount != -1 && _maxCharacterCount < _minCharacterCount) {
        platform::Log::Warning("Error string size asked with " +
                               Bounds(_minCharacterCount, _maxCharacterCount));
        return {};
    }
    // Draw without putting back, so every candidate is looked at once at most.
    std::vector<std::string> candidates = _strings;
    while (!candidates.empty()) {
        const int index = _random.Range(0, static_cast<int>(candidates.size()));
        // The name is moved out before its slot is erased; the pool itself stays intact because
        // candidates is a copy.
        std::string candidate = std::move(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
        const int length = CharacterCount(candidate);
        // Both bounds are exclusive: 3 and 6 accept lengths of 4 and 5.
        if (length > _minCharacterCount && (_maxCharacterCount == -1 || length < _maxCharacterCount)) {
            return candidate;
        }
    }
    platform::Log::Warning("No string selection found with " +
                           Bounds(_minCharacterCount, _maxCharacterCount));
    return {};
}

}  // namespace game
