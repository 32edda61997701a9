// Outside text through the stand-in SDKs' settings reader, the way a damaged or hostile sdk.json reaches
// it: parsed, then every member of every section read in every way a stand-in reads one (a reply, a
// timing, a name, a number, a text, a nested object), and every text read as a remote value. Every input
// must be read or refused (never a crash, hang or leak); refused settings keep nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "runtime/Json.h"
#include "sdk/cloud/RemoteConfig.h"
#include "sdk/core/Settings.h"

namespace {

enum class Kind { A, B };

void ReadEveryWay(sdk::SettingsSection& section, const runtime::Json& object, int depth) {
    for (const std::string& key : object.Keys()) {
        sdk::Reply<int> reply;
        (void)section.ReadReply(key, reply);
        sdk::Timing timing;
        (void)section.ReadTiming(key, timing);
        Kind kind = Kind::A;
        (void)section.ReadName(key, kind, {{"a", Kind::A}, {"b", Kind::B}});
        int whole = 0;
        (void)section.Read(key, whole, -5);
        double number = 0.0;
        (void)section.Read(key, number);
        bool flag = false;
        (void)section.Read(key, flag);
        std::string text;
        if (section.Read(key, text)) {
            const sdk::cloud::ConfigValue value(text);
            try {
                (void)value.AsLong();
            } catch (const sdk::SdkException&) {
            }
            try {
                (void)value.AsDouble();
            } catch (const sdk::SdkException&) {
            }
            try {
                (void)value.AsBool();
            } catch (const sdk::SdkException&) {
            }
        }
        if (depth < 3) {
            if (const runtime::Json* member = object.Find(key); member != nullptr && member->IsObject()) {
                sdk::SettingsSection sub = section.Sub(key);
                ReadEveryWay(sub, *member, depth + 1);
            }
        }
    }
    section.ReportUnknown();
}

const engine::LogSubscription kQuiet = engine::Log::Subscribe([](const engine::LogEntry&) {});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)kQuiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sdk::Settings settings = sdk::Settings::Parse(text, "fuzz.json");
    std::string error;
    const std::optional<runtime::Json> root = runtime::Json::Parse(text, &error);
    if (!settings.FromFile()) {
        if (root && root->IsObject()) std::abort();  // an object is never refused
        return 0;
    }
    for (const std::string& name : root->Keys()) {
        const runtime::Json& section = settings.Section(name);
        if (!section.IsNull() && !section.IsObject()) std::abort();
        sdk::SettingsSection reader(settings, name);
        ReadEveryWay(reader, section, 0);
    }
    return 0;
}
