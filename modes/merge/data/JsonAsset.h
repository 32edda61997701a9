#pragma once
// JsonAsset: loading a data asset of the app from a JSON file through engine::Resources. T is a
// DataAsset; `read` turns the file's text into one, or returns null with a reason (a document that fails
// a check of T's own). Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Concat.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

template <class T>
using JsonAssetReader = std::unique_ptr<T> (*)(std::string_view text, std::string& error);

// The asset at `path`, or none with an error logged ("<typeName>: ..."). The loader for T is
// registered on the first call.
template <class T>
engine::Ref<T> LoadJsonAsset(std::string_view path, std::string_view typeName, JsonAssetReader<T> read) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resources::RegisterLoader<T>(
            {".json"},
            [path = std::string(path), typeName = std::string(typeName), read](std::string_view bytes) {
                std::string error;
                std::unique_ptr<T> asset = read(bytes, error);
                if (asset == nullptr)
                    engine::Log::Error(engine::Concat({typeName, ": \"", path, "\": ", error}));
                return asset;
            });
    }
    engine::Ref<T> asset = engine::Resources::Load<T>(path);
    if (asset == nullptr)
        engine::Log::Error(engine::Concat({typeName, ": nothing loaded from \"", path, "\""}));
    return asset;
}

// An asset read from `text`, owned by the engine; none with the reason in `error`.
template <class T>
engine::Ref<T> JsonAssetFromText(std::string_view text, std::string* error, JsonAssetReader<T> read) {
    std::string reason;
    std::unique_ptr<T> asset = read(text, reason);
    if (asset == nullptr) {
        if (error != nullptr) *error = reason;
        return {};
    }
    return engine::DataAsset::Create<T>(std::move(*asset));
}
