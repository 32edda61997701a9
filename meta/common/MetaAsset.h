#pragma once
// MetaAsset: how the designer data assets of the meta layer (shop, daily reward, leaderboard, missions,
// lucky wheel) are read. Each is a JSON file under resources/Database read into the asset's content record
// (JsonReader::Read: member names in any letter case, members left out keep the record's defaults), then
// checked by the asset's own rules; a file that does not parse or breaks a rule is refused whole with one
// error naming the asset and the first failure, so no feature runs on half of its data.
//
//     struct ShopContent { ... };  NIMBO_RECORD(ShopContent, ...);
//     class ShopData final : public engine::DataAsset, public ShopContent {
//         using Content = ShopContent;
//         static constexpr std::string_view kTypeName = "ShopData";
//         static bool Check(const Content& content, std::string& error);  // false: the first failure
//         explicit ShopData(Content content);
//     };
//     engine::Ref<ShopData> shop = LoadMetaAsset<ShopData>("Database/Shop");
//
// Main thread only (engine resources).
#include <memory>
#include <string>
#include <string_view>

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace Meta {

// T's content read from `text` and checked; false with the reason in `error`.
template <class T>
bool ReadMetaContent(std::string_view text, typename T::Content& content, std::string& error) {
    return Nimbo::JsonReader::Read(text, content, &error) && T::Check(content, error);
}

// The asset at `path` (the loader for T is registered on the first call), or none with
// "<kTypeName>: <reason>" logged (and "<kTypeName>: nothing loaded from \"<path>\"").
template <class T>
engine::Ref<T> LoadMetaAsset(std::string_view path) {
    static const bool registered = [] {
        engine::Resources::RegisterLoader<T>({".json"}, [](std::string_view bytes) {
            std::string error;
            typename T::Content content;
            if (!ReadMetaContent<T>(bytes, content, error)) {
                engine::Log::Error(engine::Concat({T::kTypeName, ": ", error}));
                return std::unique_ptr<T>();
            }
            return std::make_unique<T>(std::move(content));
        });
        return true;
    }();
    (void)registered;
    engine::Ref<T> asset = engine::Resources::Load<T>(path);
    if (asset == nullptr)
        engine::Log::Error(engine::Concat({T::kTypeName, ": nothing loaded from \"", path, "\""}));
    return asset;
}

// An asset read from `text` and owned by the engine (tests, tools); none with the reason in `error`.
template <class T>
engine::Ref<T> MetaAssetFromJson(std::string_view text, std::string* error = nullptr) {
    std::string reason;
    typename T::Content content;
    if (!ReadMetaContent<T>(text, content, reason)) {
        if (error != nullptr) *error = reason;
        return {};
    }
    return engine::DataAsset::Create<T>(std::move(content));
}

}  // namespace Meta
