#pragma once
// ListExtension: shuffling and indexed walks of vectors.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Random.h"

class ListExtension final {
public:
    ListExtension() = delete;

    // For each index i: swap the elements at i and at an index drawn from engine::Random over the whole
    // list (main thread: the shared generator).
    template <class T>
    static void RandomIndex(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(0, count);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // Calls `action(index, item)` for each element, indexes from 0. The action must not resize the list.
    template <class T, class Action>
    static void Foreach(std::vector<T>& list, Action&& action) {
        for (size_t i = 0; i < list.size(); ++i) action(static_cast<int>(i), list[i]);
    }
};
