/*
 * Checks that the list templates run before they touch an element. Each returns true when the
 * operation may go ahead; otherwise it logs one error and returns false, and the caller then
 * leaves the list as it was.
 */
#include "core/ExtensionMethodsList.h"

#include <string>

#include "platform/services/Log.h"

namespace game {

bool ExtensionMethodsList::CheckSwapIndexes(int _FirstIndex, int _SecondIndex, std::size_t _Count) {
    const long long count = static_cast<long long>(_Count);
    if (_FirstIndex >= 0 && _SecondIndex >= 0 && _FirstIndex < count && _SecondIndex < count) {
        return true;
    }
    platform::Log::Error("Can't swap indexes, the list is out of range : " +
                         std::to_string(std::max(_FirstIndex, _SecondIndex)) + " > " +
                         std::to_string(_Count));
    return false;
}

bool ExtensionMethodsList::CheckSwapRange(int _BaseFirstIndex, int _BaseSecondIndex, int _DestFirstIndex,
                                          int _DestSecondIndex, std::size_t _Count) {
    const long long count = static_cast<long long>(_Count);
    const int largest = std::max({_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex});
    const int smallest = std::min({_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex});
    // Testing the two extremes covers all four indices at once.
    if (largest >= count || smallest < 0) {
        platform::Log::Error("Can't swap index range, the list is out of range : " + std::to_string(largest) +
                             " > " + std::to_string(_Count));
        return false;
    }
    // Equal ends pass, as they describe a range of one element.
    if (_BaseFirstIndex > _BaseSecondIndex || _DestFirstIndex > _DestSecondIndex) {
        platform::Log::Error(
            "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex");
        return false;
    }
    // Both ends are inclusive: [0, 2] and [2, 4] share index 2 and are refused, while the adjacent
    // [0, 1] and [2, 4] pass because 2 <= 1 is false.
    const bool overlap = _BaseFirstIndex <= _DestSecondIndex && _DestFirstIndex <= _BaseSecondIndex;
    if (overlap) {
        platform::Log::Error("Can't swap index range, the two ranges overlap");
        return false;
    }
    return true;
}

bool ExtensionMethodsList::CheckShift(int _Offset, std::size_t _Count) {
    // Widened before the sign change, since negating the smallest int would overflow an int.
    const long long magnitude = _Offset < 0 ? -static_cast<long long>(_Offset) : _Offset;
    if (magnitude >= static_cast<long long>(_Count)) {
        platform::Log::Error("Can't shift, the list does not have enough elements");
        return false;
    }
    return true;
}

}  // namespace game
