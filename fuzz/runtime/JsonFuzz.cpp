// Outside text (the saved board, designer data files) through the JSON reader: every input is accepted or
// refused cleanly, and whatever is accepted prints to a text that reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = runtime::Json::Parse(text);
    if (!document) return 0;
    for (const int indent : {-1, 4}) {
        const auto back = runtime::Json::Parse(document->Print(indent));
        // Non-finite floats print as null and invalid UTF-8 is replaced, so compare the printed forms.
        if (!back || back->Print() != runtime::Json::Parse(document->Print())->Print()) std::abort();
    }
    return 0;
}
