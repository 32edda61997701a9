#pragma once
// LogCapture: records every log entry while it lives (tests). Thread-safe.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Texts of all entries, or of entries of one kind, in logging order.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogKind kind) const;
    // Exact text match.
    bool Contains(LogKind kind, std::string_view text) const;
    size_t Count(LogKind kind, std::string_view text) const;
    // Substring match on any entry of the kind.
    bool ContainsSubstring(LogKind kind, std::string_view fragment) const;
    size_t CountKind(LogKind kind) const;
    void Clear();
    // All entries formatted one per line (for failure messages).
    std::string Dump() const;

private:
    // Shared with the subscription, which another thread may still be running when the capture dies.
    struct Store {
        std::mutex mutex;
        std::vector<LogEntry> entries;
    };
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    LogSubscription subscription_ = 0;
};

}  // namespace engine
