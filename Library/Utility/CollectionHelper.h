#pragma once
// Helpers on sequences: ForEach and a uniform random pick, with the argument checks of the core
// library (a missing sequence is ArgumentMissingError("this")).
//
//   CollectionHelper::ForEach(&items, [](auto& x) { ... });
//   int even = CollectionHelper::GetRandomItem(&numbers, [](int n) { return n % 2 == 0; });
#include <functional>
#include <random>
#include <vector>

#include "Core/Utility/Errors.h"

namespace Core::Utility::CollectionHelper {

// One generator for the helpers, seeded once per run (not shared with other threads).
std::mt19937& Random();

template <class Seq, class F>
void ForEach(Seq* source, F action) {
    if (!source) throw ArgumentMissingError("this");
    for (auto& item : *source) {
        if constexpr (std::is_constructible_v<bool, F>) {
            if (!action) continue;
        }
        action(item);
    }
}

// A uniformly drawn element that satisfies `predicate` (all elements without one);
// IndexOutOfRangeError when none does.
template <class Seq, class Pred = std::nullptr_t>
auto GetRandomItem(const Seq* source, Pred predicate = nullptr) {
    if (!source) throw ArgumentMissingError("this");
    using T = std::decay_t<decltype(*std::begin(*source))>;
    std::vector<T> candidates;
    for (const auto& item : *source) {
        if constexpr (std::is_same_v<Pred, std::nullptr_t>) {
            candidates.push_back(item);
        } else {
            if (!predicate || predicate(item)) candidates.push_back(item);
        }
    }
    if (candidates.empty()) throw IndexOutOfRangeError("no element to choose from");
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(Random())];
}

}  // namespace Core::Utility::CollectionHelper
