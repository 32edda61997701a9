// Outside text through the preference file reader, the way a damaged or hostile preferences.json reaches
// it. Every input must be read or refused with a reason (never a crash, hang or leak); whatever is read
// must write back to a text that reads to the same values and writes to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/detail/PreferenceStore.h"

namespace {

using engine::detail::PreferenceStore;

bool SameValues(const PreferenceStore::Values& a, const PreferenceStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            const float g = std::get<float>(j->second);
            if (!(*f == g || (std::isnan(*f) && std::isnan(g)))) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PreferenceStore::Values values;
    std::string reason;
    if (!PreferenceStore::Parse(text, values, reason)) {
        if (reason.empty() || !values.empty()) std::abort();  // a refusal names its reason and keeps nothing
        return 0;
    }
    const std::string written = PreferenceStore::Serialize(values);
    PreferenceStore::Values again;
    // Texts that are not valid UTF-8 are written as U+FFFD, so only the second round must be exact.
    if (!PreferenceStore::Parse(written, again, reason)) std::abort();
    const std::string rewritten = PreferenceStore::Serialize(again);
    PreferenceStore::Values third;
    if (!PreferenceStore::Parse(rewritten, third, reason) || !SameValues(again, third) ||
        PreferenceStore::Serialize(third) != rewritten)
        std::abort();
    return 0;
}
