#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/math/Random.h"

namespace game {

// Element swapping, shuffling, rotating and range exchange on lists. Indices past the end or a too
// large shift are reported as one error line and leave the list unchanged.
class ExtensionMethodsList {
public:
    ExtensionMethodsList() = delete;

    // Exchanges two elements.
    template <typename T>
    static void Swap(std::vector<T>& _List, int _FirstIndex, int _SecondIndex);

    // Exchanges the inclusive index ranges [_BaseFirstIndex, _BaseSecondIndex] and
    // [_DestFirstIndex, _DestSecondIndex], which may differ in length; the elements between them keep
    // their order: [a, B, c, D, e] -> [a, D, c, B, e]. Each pair must be in order and the two ranges
    // must not overlap.
    template <typename T>
    static void SwapRange(std::vector<T>& _List, int _BaseFirstIndex, int _BaseSecondIndex,
                          int _DestFirstIndex, int _DestSecondIndex);

    // One pass in which every position swaps with a position drawn from `_Random` (the World's, for a
    // seeded match to shuffle the same every time), all positions equally likely. The two users rely on
    // this exact pass (and so on its draws), not on a uniform permutation.
    template <typename T>
    static void Shuffle(std::vector<T>& _List, platform::Random& _Random);

    // Rotation: a positive offset moves the last elements to the front ([a, b, c, d, e] by 2 gives
    // [d, e, a, b, c]), a negative one moves the first elements to the end. |offset| must be below the
    // count, so an empty list always fails.
    template <typename T>
    static void Shift(std::vector<T>& _List, int _Offset);

private:
    static bool CheckSwapIndexes(int _FirstIndex, int _SecondIndex, std::size_t _Count);
    static bool CheckSwapRange(int _BaseFirstIndex, int _BaseSecondIndex, int _DestFirstIndex,
                               int _DestSecondIndex, std::size_t _Count);
    static bool CheckShift(int _Offset, std::size_t _Count);
};

template <typename T>
void ExtensionMethodsList::Swap(std::vector<T>& _List, int _FirstIndex, int _SecondIndex) {
    if (!CheckSwapIndexes(_FirstIndex, _SecondIndex, _List.size())) {
        return;
    }
    using std::swap;
    swap(_List[static_cast<std::size_t>(_FirstIndex)], _List[static_cast<std::size_t>(_SecondIndex)]);
}

template <typename T>
void ExtensionMethodsList::SwapRange(std::vector<T>& _List, int _BaseFirstIndex, int _BaseSecondIndex,
                                     int _DestFirstIndex, int _DestSecondIndex) {
    if (!CheckSwapRange(_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex, _List.size())) {
        return;
    }
    // Order the two ranges as A (first) ... B (second); A M B becomes B M A by reversing each part and
    // then the whole span.
    const bool baseFirst = _BaseFirstIndex < _DestFirstIndex;
    const auto first = _List.begin() + (baseFirst ? _BaseFirstIndex : _DestFirstIndex);
    const auto firstEnd = _List.begin() + (baseFirst ? _BaseSecondIndex : _DestSecondIndex) + 1;
    const auto second = _List.begin() + (baseFirst ? _DestFirstIndex : _BaseFirstIndex);
    const auto secondEnd = _List.begin() + (baseFirst ? _DestSecondIndex : _BaseSecondIndex) + 1;
    std::reverse(first, firstEnd);
    std::reverse(firstEnd, second);
    std::reverse(second, secondEnd);
    std::reverse(first, secondEnd);
}

template <typename T>
void ExtensionMethodsList::Shuffle(std::vector<T>& _List, platform::Random& _Random) {
    const int count = static_cast<int>(_List.size());
    for (int i = 0; i < count; ++i) {
        Swap(_List, i, _Random.Range(0, count));
    }
}

template <typename T>
void ExtensionMethodsList::Shift(std::vector<T>& _List, int _Offset) {
    if (!CheckShift(_Offset, _List.size())) {
        return;
    }
    if (_Offset > 0) {
        std::rotate(_List.begin(), _List.end() - _Offset, _List.end());
    } else if (_Offset < 0) {
        std::rotate(_List.begin(), _List.begin() - _Offset, _List.end());
    }
}

}  // namespace game
