// The ordered dictionary against std::unordered_map (insert, lookup, erase-and-refill churn), and AES
// encryption of a 1 MB save document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Aes.h"
#include "runtime/OrderedDictionary.h"

namespace {

// Runs the same benchmark bodies over two map types and, separately, times AES-CBC encryption of a
// fixed buffer. Insert, Lookup and Erase hide the different method names of the maps, so each
// templated benchmark is written once. Keys are built before the timed loops and depend only on
// their index (index 2 gives node_15838), so both maps get identical, distinct strings. The
// benchmark argument is the number of keys, and throughput is reported per key.
std::vector<std::string> MakeKeys(std::size_t count) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) keys.push_back("node_" + std::to_string(i * 7919));
    return keys;
}

// A permutation of 0 to count - 1. The fixed seed gives both map types the same order, and
// shuffling keeps lookups from following the order of insertion.
std::vector<std::size_t> ShuffledIndices(std::size_t count) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

// The requires test asks at compile time whether the map has TryAdd. The branch not taken is
// discarded, so a map needs only one of the two methods.
template <class Map>
void Insert(Map& map, const std::string& key, int value) {
    if constexpr (requires { map.TryAdd(key, value); }) {
        map.TryAdd(key, value);
    } else {
        map.try_emplace(key, value);
    }
}

// Brings both maps to one result type, a pointer to the stored value. For the standard map a
// missing key gives nullptr, and the pointer holds only until that element is erased.
template <class Map>
const int* Lookup(const Map& map, const std::string& key) {
    if constexpr (requires { map.Find(key); }) {
        return map.Find(key);
    } else {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
}

// Chosen like Insert; whether the key was present is not reported.
template <class Map>
void Erase(Map& map, const std::string& key) {
    if constexpr (requires { map.Remove(key); }) {
        map.Remove(key);
    } else {
        map.erase(key);
    }
}

using Ordered = runtime::OrderedDictionary<std::string, int>;
using Unordered = std::unordered_map<std::string, int>;

// The map is created and destroyed inside the timed loop, so the figure includes growth from empty
// and the release of all entries.
template <class Map>
void BM_Insert(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Map map;
        for (std::size_t i = 0; i < keys.size(); ++i) Insert(map, keys[i], static_cast<int>(i));
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The map is filled before timing starts and every key looked up is present, so only hits are
// measured.
template <class Map>
void BM_Lookup(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)));
    const auto order = ShuffledIndices(keys.size());
    Map map;
    for (std::size_t i = 0; i < keys.size(); ++i) Insert(map, keys[i], static_cast<int>(i));
    for (auto _ : state) {
        for (const auto i : order) benchmark::DoNotOptimize(Lookup(map, keys[i]));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Removes every other key and adds it back: the freed-slot path of the ordered dictionary.
template <class Map>
void BM_EraseAndRefill(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)));
    Map map;
    for (std::size_t i = 0; i < keys.size(); ++i) Insert(map, keys[i], static_cast<int>(i));
    for (auto _ : state) {
        // With 64 keys this removes the 32 at even indices, and the next loop puts the same 32
        // back with their old values. Each iteration therefore starts with the same set of
        // entries.
        for (std::size_t i = 0; i < keys.size(); i += 2) Erase(map, keys[i]);
        for (std::size_t i = 0; i < keys.size(); i += 2) Insert(map, keys[i], static_cast<int>(i));
    }
    // Half the keys removed plus half inserted makes as many operations as there are keys, for the
    // even sizes used here.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both maps are registered with the same sizes so that their rows can be compared directly.
BENCHMARK(BM_Insert<Ordered>)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Insert<Unordered>)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Lookup<Ordered>)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Lookup<Unordered>)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_EraseAndRefill<Ordered>)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_EraseAndRefill<Unordered>)->Arg(64)->Arg(4096)->Arg(65536);

void BM_AesEncrypt1MB(benchmark::State& state) {
    const runtime::Bytes key(runtime::Aes::kKeySize, 0x42);
    const runtime::Bytes iv(runtime::Aes::kIvSize, 0x24);
    // 2 to the power 20, or 1,048,576 bytes.
    runtime::Bytes plain(std::size_t{1} << 20);
    // The cast keeps the low byte, so index 9 gives 279 - 256 = 23. The pattern is the same in
    // every run.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 31);
    // The encrypted buffer is returned anew each time, so producing it is part of the measured
    // cost.
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Aes::EncryptCbc(plain, key, iv));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.size()));
}
BENCHMARK(BM_AesEncrypt1MB);

}  // namespace
