/*
 * Copies log entries into a mutex-guarded store and answers queries about them. The constructor
 * subscribes a sink that appends on whichever thread logs, and the queries lock the same mutex, so
 * they see whole entries in arrival order. Results are copies and stay valid after Clear or
 * destruction.
 */
#include "engine/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    // The sink holds its own shared pointer to the store and not `this`, so a call still running
    // on another thread after Unsubscribe appends to live memory.
    subscription_ = Log::Subscribe([store = store_](const LogEntry& entry) {
        std::lock_guard lock(store->mutex);
        store->entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    Log::Unsubscribe(subscription_);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(store_->mutex);
    return store_->entries;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (const auto& e : store_->entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogKind kind) const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (const auto& e : store_->entries)
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(LogKind kind, std::string_view text) const {
    // Takes no lock itself: Count locks the mutex, and std::mutex must not be locked twice by one
    // thread.
    return Count(kind, text) > 0;
}

size_t LogCapture::Count(LogKind kind, std::string_view text) const {
    std::lock_guard lock(store_->mutex);
    return static_cast<size_t>(
        std::count_if(store_->entries.begin(), store_->entries.end(),
                      [&](const LogEntry& e) { return e.kind == kind && e.text == text; }));
}

bool LogCapture::ContainsSubstring(LogKind kind, std::string_view fragment) const {
    std::lock_guard lock(store_->mutex);
    // An empty fragment is found at position 0 of any text, so it matches every entry of the kind.
    return std::any_of(store_->entries.begin(), store_->entries.end(), [&](const LogEntry& e) {
        return e.kind == kind && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::CountKind(LogKind kind) const {
    std::lock_guard lock(store_->mutex);
    return static_cast<size_t>(std::count_if(store_->entries.begin(), store_->entries.end(),
                                             [&](const LogEntry& e) { return e.kind == kind; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(store_->mutex);
    store_->entries.clear();
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(store_->mutex);
    std::string out;
    for (const auto& e : store_->entries) out += Log::Format(e) + "\n";
    return out;
}

}  // namespace engine
