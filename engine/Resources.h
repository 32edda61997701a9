#pragma once
// Resources: loading by resource path ("Database/Board", "Window/popup rate") from the resource folder
// (EngineConfig::resourcesRoot) and from entries registered in memory. Main thread only.
//
// - A path is relative, '/'-separated, without extension; "." / ".." segments, absolute paths and
//   backslashes are refused (error logged, none returned), so data-driven names cannot leave the folder.
// - A miss returns a null Ref ("none") and logs nothing; a file that exists but does not decode logs an
//   error and returns none.
// - Loads are cached per path and type: loading again returns the same asset while it lives.
// - Lookup order: entries registered in memory (RegisterAsset/RegisterText/RegisterTemplate), then
//   files "<root>/<path><ext>" for the extensions of the loader registered for the requested type.
//   Text assets read ".txt", ".json", ".bytes" and ".csv". Templates come from registrations only.
// - Loaders are registered once per process (keep JSON parsing inside the loader's .cpp); in-memory
//   entries belong to the engine instance (Engine::Reset drops them).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/TextAsset.h"

namespace engine {

class SceneObject;

class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    template <class T>
    [[nodiscard]] static Ref<T> Load(std::string_view path) {
        return RefCast<T>(LoadErased(path, std::type_index(typeid(T)), &IsA<T>));
    }
    [[nodiscard]] static Ref<TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }
    // A template object (outside every scene) built by its registration on first load.
    [[nodiscard]] static Ref<SceneObject> LoadTemplate(std::string_view path);
    // Every asset of type T under `folder` (subfolders included), ordered by path.
    template <class T>
    [[nodiscard]] static std::vector<Ref<T>> LoadAll(std::string_view folder) {
        std::vector<Ref<T>> out;
        for (const Ref<DataAsset>& a : LoadAllErased(folder, std::type_index(typeid(T)), &IsA<T>))
            out.push_back(RefCast<T>(a));
        return out;
    }

    // Reads files for type T: `loader` gets the file's bytes and returns the asset or null (undecodable).
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(std::string_view bytes)> loader) {
        RegisterLoaderErased(
            std::type_index(typeid(T)), std::move(extensions),
            [loader = std::move(loader)](std::string_view bytes) -> std::unique_ptr<DataAsset> {
                return loader(bytes);
            });
    }
    static void RegisterAsset(std::string path, std::function<std::unique_ptr<DataAsset>()> factory);
    static void RegisterText(std::string path, std::string text);
    static void RegisterTemplate(std::string path, std::function<void(SceneObject& root)> build);

private:
    template <class T>
    static bool IsA(const DataAsset& asset) {
        if constexpr (std::is_same_v<T, DataAsset>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&asset) != nullptr;
        }
    }
    static Ref<DataAsset> LoadErased(std::string_view path, std::type_index type,
                                     bool (*isA)(const DataAsset&));
    static std::vector<Ref<DataAsset>> LoadAllErased(std::string_view folder, std::type_index type,
                                                     bool (*isA)(const DataAsset&));
    static void RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions,
                                     std::function<std::unique_ptr<DataAsset>(std::string_view)> loader);
};

}  // namespace engine
