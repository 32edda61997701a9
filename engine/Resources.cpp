/*
 * Turns resource paths into live assets and templates and remembers their ids, so repeated loads
 * give the same object while it lives. Paths are normalized before any lookup. An asset load tries
 * the cache, then the registered factories, then files under the root, and hands the result to the
 * world. A folder load only gathers paths and sends each through that single load. The store
 * belongs to the engine core, while the loader table is shared by the whole process.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"

#ifndef NIMBO_DEFAULT_RESOURCES_DIR
#define NIMBO_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace engine {
namespace {

// Extensions include the leading dot and are tried in the order listed.
struct Loader {
    std::vector<std::string> extensions;
    std::function<std::unique_ptr<DataAsset>(std::string_view)> read;
};

// The table is built on first use with the text loader already in it, so it can be called at any
// point of program start.
std::map<std::type_index, Loader>& Loaders() {
    static std::map<std::type_index, Loader> loaders = [] {
        std::map<std::type_index, Loader> m;
        // Lookups match the exact requested type, not its bases. A load as plain DataAsset does
        // not find this entry.
        m.emplace(std::type_index(typeid(TextAsset)),
                  Loader{{".txt", ".json", ".bytes", ".csv"}, [](std::string_view bytes) {
                             return std::make_unique<TextAsset>(std::string(bytes));
                         }});
        return m;
    }();
    return loaders;
}

// Access to the store goes through here so that the root is set before use. While it is empty, the
// config value wins, then a non-empty environment variable, then the built-in default. Setting an
// empty root therefore makes the next call choose again.
detail::ResourceStore& Store() {
    detail::EngineCore& core = detail::Core();
    if (core.resources.root.empty()) {
        if (!core.config.resourcesRoot.empty()) {
            core.resources.root = core.config.resourcesRoot;
        } else if (const char* env = std::getenv("NIMBO_RESOURCES_DIR"); env != nullptr && *env != '\0') {
            core.resources.root = env;
        } else {
            core.resources.root = NIMBO_DEFAULT_RESOURCES_DIR;
        }
    }
    return core.resources;
}

// A safe relative path ("a/b/c") or nullopt; empty segments are dropped.
std::optional<std::string> Normalize(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string out;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty segment, which
    // is dropped. "a//b/" gives segments "a", "", "b", "" and the result "a/b".
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        // Dot segments refuse the whole path instead of being resolved: "a/../b" gives nullopt,
        // not "b".
        if (segment == "." || segment == "..") return std::nullopt;
        if (!segment.empty()) {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = slash + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> NormalizeOrLog(std::string_view path) {
    auto normalized = Normalize(path);
    if (!normalized) Log::Error(Concat({"Resources: refused the resource path \"", path, "\""}));
    return normalized;
}

// Expects a normalized path, which has no trailing slash, so the result is not empty.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a read error on the input counts as failure. An empty file sets the fail bit on the
    // buffer, not the bad bit here, so it succeeds with an empty string.
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

}  // namespace

const std::filesystem::path& Resources::Root() {
    return Store().root;
}

void Resources::SetRoot(std::filesystem::path root) {
    detail::ResourceStore& store = Store();
    store.root = std::move(root);
    // Cached assets may come from files under the old root, so they are forgotten, though not
    // destroyed here. The template cache stays, because templates do not depend on the root.
    store.assetCache.clear();
}

void Resources::RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions,
                                     std::function<std::unique_ptr<DataAsset>(std::string_view)> loader) {
    // A second registration for the same type replaces the first, extensions included.
    Loaders()[type] = Loader{std::move(extensions), std::move(loader)};
}

void Resources::RegisterAsset(std::string path, std::function<std::unique_ptr<DataAsset>()> factory) {
    auto normalized = NormalizeOrLog(path);
    // Replaces an earlier factory for the path, but a cached asset that is still alive keeps being
    // returned.
    if (normalized) Store().assets[*normalized] = std::move(factory);
}

void Resources::RegisterText(std::string path, std::string text) {
    // The lambda keeps its own text and builds a new asset per call, so the entry can be loaded
    // again after its asset dies.
    RegisterAsset(std::move(path), [text = std::move(text)] { return std::make_unique<TextAsset>(text); });
}

void Resources::RegisterTemplate(std::string path, std::function<void(SceneObject& root)> build) {
    auto normalized = NormalizeOrLog(path);
    if (normalized) Store().templates[*normalized] = std::move(build);
}

Ref<DataAsset> Resources::LoadErased(std::string_view path, std::type_index type,
                                     bool (*isA)(const DataAsset&)) {
    const auto normalized = NormalizeOrLog(path);
    if (!normalized) return {};
    detail::ResourceStore& store = Store();
    // The type is part of the key, so one path loaded as two types gets two cache entries.
    const auto key = std::make_pair(*normalized, type);
    if (auto it = store.assetCache.find(key); it != store.assetCache.end()) {
        // The cache holds ids and does not keep assets alive. A dead entry is erased and the load
        // goes on as if it were the first.
        Ref<DataAsset> cached = Ref<DataAsset>::FromIdUnchecked(it->second);
        if (cached.IsAlive()) return cached;
        store.assetCache.erase(it);
    }

    std::unique_ptr<DataAsset> asset;
    // A registered entry hides files of the same path: when its factory fails or gives another
    // type, the files are not tried.
    if (auto it = store.assets.find(*normalized); it != store.assets.end()) {
        try {
            asset = it->second ? it->second() : nullptr;
        } catch (...) {
            Log::Write(LogKind::Exception,
                       "Resources: the registered asset \"" + *normalized +
                           "\" failed: " + Log::DescribeException(std::current_exception()));
            return {};
        }
        if (!asset || !isA(*asset)) return {};
    } else {
        auto loader = Loaders().find(type);
        if (loader == Loaders().end()) return {};
        // The first extension with an existing file decides. With "note.txt" and "note.json"
        // present, text loads read the first, and a failure there does not fall through to the
        // second.
        for (const std::string& extension : loader->second.extensions) {
            const std::filesystem::path file = store.root / (*normalized + extension);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::string bytes;
            if (!ReadFile(file, bytes)) {
                Log::Error(Concat({"Resources: could not read \"", file.string(), "\""}));
                return {};
            }
            try {
                asset = loader->second.read(bytes);
            } catch (...) {
                Log::Write(LogKind::Exception,
                           Concat({"Resources: could not decode \"", file.string(),
                                   "\": ", Log::DescribeException(std::current_exception())}));
                return {};
            }
            if (!asset || !isA(*asset)) {
                Log::Error(Concat({"Resources: could not decode \"", file.string(), "\""}));
                return {};
            }
            break;
        }
        if (!asset) return {};
    }
    // A name set by the factory or loader is kept; otherwise "Window/popup rate" becomes "popup
    // rate".
    if (asset->Name().empty()) asset->SetName(LastSegment(*normalized));
    const ObjectId id = detail::Core().world.AdoptAsset(std::move(asset));
    store.assetCache[key] = id;
    return Ref<DataAsset>::FromIdUnchecked(id);
}

std::vector<Ref<DataAsset>> Resources::LoadAllErased(std::string_view folder, std::type_index type,
                                                     bool (*isA)(const DataAsset&)) {
    std::string prefix;
    if (!folder.empty()) {
        const auto normalized = NormalizeOrLog(folder);
        if (!normalized) return {};
        // The slash keeps folder "Win" from matching "Window/a". An empty folder leaves the prefix
        // empty, which matches every path.
        prefix = *normalized + "/";
    }
    detail::ResourceStore& store = Store();
    // The set sorts the paths and merges duplicates: a registered "a", "a.txt" and "a.json" load
    // once, as "a".
    std::set<std::string> paths;
    for (const auto& [path, factory] : store.assets)
        if (path.starts_with(prefix)) paths.insert(path);
    if (auto loader = Loaders().find(type); loader != Loaders().end()) {
        const std::filesystem::path dir = store.root / prefix;
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) {
            // The error_code forms end the walk on a failure instead of throwing.
            for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                const std::string extension = it->path().extension().string();
                const auto& exts = loader->second.extensions;
                if (std::find(exts.begin(), exts.end(), extension) == exts.end()) continue;
                std::filesystem::path relative = std::filesystem::relative(it->path(), store.root, ec);
                if (ec) continue;
                // Drops only the last extension, so "Window/a.b.txt" becomes "Window/a.b". The
                // generic form then uses '/' on every platform, as the registered keys do.
                relative.replace_extension();
                paths.insert(relative.generic_string());
            }
        }
    }
    std::vector<Ref<DataAsset>> out;
    // The single load also filters: paths that fail or hold another type are left out.
    for (const std::string& path : paths)
        if (Ref<DataAsset> asset = LoadErased(path, type, isA); asset.IsAlive()) out.push_back(asset);
    return out;
}

Ref<SceneObject> Resources::LoadTemplate(std::string_view path) {
    const auto normalized = NormalizeOrLog(path);
    if (!normalized) return {};
    detail::ResourceStore& store = Store();
    if (auto it = store.templateCache.find(*normalized); it != store.templateCache.end()) {
        Ref<SceneObject> cached = Ref<SceneObject>::FromIdUnchecked(it->second);
        if (cached.IsAlive()) return cached;
        store.templateCache.erase(it);
    }
    auto registration = store.templates.find(*normalized);
    // A path without a usable registration is a plain miss and is not logged.
    if (registration == store.templates.end() || !registration->second) return {};
    Ref<SceneObject> root = SceneObject::CreateTemplate(LastSegment(*normalized));
    try {
        registration->second(*root);
    } catch (...) {
        Log::Write(LogKind::Exception, "Resources: building the template \"" + *normalized +
                                           "\" failed: " + Log::DescribeException(std::current_exception()));
        // Removes the partly built template. Nothing was cached yet, so the next load runs the
        // build again.
        DestroyImmediate(root);
        return {};
    }
    store.templateCache[*normalized] = root.Id();
    return root;
}

}  // namespace engine
