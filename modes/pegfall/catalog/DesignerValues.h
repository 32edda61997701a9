#pragma once
// Designer values of the mode read once per engine run from a JSON resource into the record T. A file
// that is missing or does not fit is logged once, "<owner>: no <what> at "<path>"; <without>" or
// "<owner>: "<path>" does not fit (<why>); <without>", and reads as T's defaults. Main thread only.
#include <string>
#include <string_view>

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "framework/common/RunScope.h"

namespace Pegfall {

template <class T>
const T& ReadDesignerValuesOncePerRun(std::string_view path, std::string_view owner, std::string_view what,
                                      std::string_view without) {
    struct State {
        bool read = false;
        T values;
    };
    static Nimbo::PerRun<State> state;
    State& run = state.Get();
    if (run.read) return run.values;
    run.read = true;
    const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(path);
    std::string error;
    if (text == nullptr) {
        engine::Log::Error(engine::Concat({owner, ": no ", what, " at \"", path, "\"; ", without}));
    } else if (!Nimbo::JsonReader::Read(text->Text(), run.values, &error)) {
        engine::Log::Error(engine::Concat({owner, ": \"", path, "\" does not fit (", error, "); ", without}));
        run.values = T{};
    }
    return run.values;
}

}  // namespace Pegfall
