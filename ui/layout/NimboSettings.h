#pragma once
// Settings assets of the UI framework (the toasts', the scene transitioner's) live under the resource
// folder "Nimbo", each a JSON object naming its kind: {"type": "ToastSetting", ...}. FindNimboSettings
// answers the first asset of a kind there: one registered in memory under "Nimbo/" (tests, tools), else
// the first JSON file under resources/Nimbo (by path) whose "type" is `typeName`, read by `read`. A file
// of that kind that `read` refuses is logged with its path and skipped. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Concat.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "runtime/Json.h"

namespace Nimbo::UI {

inline constexpr std::string_view kNimboSettingsFolder = "Nimbo";

template <class T>
using SettingsReader = std::unique_ptr<T> (*)(const runtime::Json& document, std::string& error);

template <class T>
engine::Ref<T> FindNimboSettings(std::string_view typeName, SettingsReader<T> read) {
    std::vector<engine::Ref<T>> registered = engine::Resources::LoadAll<T>(kNimboSettingsFolder);
    if (!registered.empty()) return registered.front();
    for (const engine::Ref<engine::TextAsset>& text : engine::Resources::LoadAll<engine::TextAsset>(kNimboSettingsFolder)) {
        const std::optional<runtime::Json> doc = runtime::Json::Parse(text->Text());
        if (!doc || !doc->IsObject()) continue;
        const runtime::Json* type = doc->Find("type");
        if (type == nullptr || !type->IsString() || type->Text() != typeName) continue;
        std::string error;
        std::unique_ptr<T> settings = read(*doc, error);
        if (settings == nullptr) {
            engine::Log::Error(engine::Concat({typeName, ": \"", kNimboSettingsFolder, "/", text->Name(), "\": ", error}));
            continue;
        }
        return engine::DataAsset::Create<T>(std::move(*settings));
    }
    return {};
}

}  // namespace Nimbo::UI
