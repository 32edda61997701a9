// The stored-table fuzz target, built with the tests: every seed of its corpus, cuts of each seed and seeds
// with one byte changed go through it (it aborts on a broken rule), so the target compiles and
// holds in every build, also where the libFuzzer build is not available.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace BreakMode::test {
namespace {

int Feed(const std::string& text) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(NIMBO_BLOCKS_TABLES_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        seeds.push_back(text.str());
    }
    return seeds;
}

TEST(StoredTablesCorpusTest, EverySeedItsCutsAndOneByteChangesAreReadOrRefused) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    const std::string changes = "0]9,-\"{}[ :.e";
    for (const std::string& seed : seeds) {
        EXPECT_EQ(Feed(seed), 0);
        // About 24 places per seed, so a long board text costs no more than a short record.
        const size_t step = std::max<size_t>(1, seed.size() / 24);
        for (size_t cut = 0; cut < seed.size(); cut += step) Feed(seed.substr(0, cut));
        for (size_t at = 0; at < seed.size(); at += step) {
            for (const char c : changes) {
                std::string changed = seed;
                changed[at] = c;
                Feed(changed);
            }
        }
    }
}

}  // namespace
}  // namespace BreakMode::test
