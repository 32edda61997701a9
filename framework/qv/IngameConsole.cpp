/*
 * Collects engine log entries into a list and draws them through a replaceable backend. Log
 * entries reach RecordLog directly on the main thread; those from other threads wait in a locked
 * inbox that OnUpdate and OnDisable empty, so the list and its counters need no lock. OnUpdate
 * also counts quick pointer releases to reveal the hidden console, and OnGui draws either the
 * small button or the full list, depending on screenFulling_.
 */
#include "framework/qv/IngameConsole.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/detail/MainThread.h"
#include "runtime/Clock.h"

namespace Qv {
namespace {

std::shared_ptr<ConsoleBackend>& BackendSlot() {
    static std::shared_ptr<ConsoleBackend> backend = std::make_shared<HeadlessConsoleBackend>();
    return backend;
}

bool IsErrorKind(engine::LogKind kind) {
    return kind == engine::LogKind::Error || kind == engine::LogKind::Assert ||
           kind == engine::LogKind::Exception;
}

}  // namespace

void IngameConsole::SetBackend(std::shared_ptr<ConsoleBackend> backend) {
    // Null is swapped for a headless backend, so the slot is never empty and Backend() can
    // dereference it unchecked.
    BackendSlot() = backend ? std::move(backend) : std::make_shared<HeadlessConsoleBackend>();
}

ConsoleBackend& IngameConsole::Backend() {
    return *BackendSlot();
}

engine::Color IngameConsole::ColorOf(engine::LogKind kind) {
    if (IsErrorKind(kind)) return engine::Color::Red();
    if (kind == engine::LogKind::Warning) return engine::Color::Yellow();
    return engine::Color::White();
}

void IngameConsole::OnAwake() {
    ShowMinimize();
}

void IngameConsole::OnEnable() {
    // The sink runs on the logging thread: main-thread entries are recorded at once, others queued.
    engine::Ref<IngameConsole> self = this;
    // The callback shares ownership of the inbox, so a logging thread can still queue an entry
    // after the console itself is gone.
    std::shared_ptr<Inbox> inbox = inbox_;
    subscription_ = engine::Log::Subscribe([self, inbox](const engine::LogEntry& entry) {
        if (engine::detail::IsMainThread()) {
            if (IngameConsole* console = self.Get())
                console->RecordLog(entry.text, entry.stackTrace, entry.kind);
            return;
        }
        std::lock_guard lock(inbox->lock);
        inbox->entries.push_back(entry);
    });
}

void IngameConsole::OnDisable() {
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
    // Draining after unsubscribing records what other threads had queued instead of leaving it
    // until the console is enabled again.
    DrainInbox();
}

void IngameConsole::DrainInbox() {
    std::vector<engine::LogEntry> entries;
    {
        std::lock_guard lock(inbox_->lock);
        // Swapping keeps the lock short: recording happens after it is released, so logging
        // threads do not wait for it.
        entries.swap(inbox_->entries);
    }
    for (auto& e : entries) RecordLog(std::move(e.text), std::move(e.stackTrace), e.kind);
}

void IngameConsole::RecordLog(std::string message, std::string stackTrace, engine::LogKind type) {
    // The time is taken here, so an entry from another thread shows when it was drained, not when
    // it was logged.
    logs_.push_back(
        {runtime::Clock::Now().ToString("HH:mm:ss"), std::move(message), std::move(stackTrace), type});
    if (type == engine::LogKind::Warning) {
        ++warningLogCount_;
    } else if (type == engine::LogKind::Log) {
        ++normalLogCount_;
    } else {
        ++errorLogCount_;
    }
    int shown = 0;
    if (showNormal_) shown += normalLogCount_;
    if (showError_) shown += errorLogCount_;
    if (showWarning_) shown += warningLogCount_;
    // With 3 plain logs, 2 errors and 4 warnings under the default filters, shown is 5 and y
    // becomes 500. Collapsed repeats still count.
    scrollPosition_.y = 100.0f * static_cast<float>(shown);
}

void IngameConsole::Show() {
    show_ = true;
    const ConsoleBackend& b = Backend();
    const int shorter = std::min(b.ScreenWidth(), b.ScreenHeight());
    // A 1080 x 1920 screen gives 17 * 1080 / 720 = 25.5, cut to 25.
    guiFontSize_ = static_cast<int>(17.0f * static_cast<float>(shorter) / 720.0f);
    ShowMinimize();
}

void IngameConsole::ShowMinimize() {
    screenFulling_ = false;
    // Anchored to the top right corner: a screen 1280 wide puts x at 1280 - 20 - 100 = 1160.
    windowRect_ = {static_cast<float>(Backend().ScreenWidth() - Margin - 100), static_cast<float>(Margin),
                   100.0f, 50.0f};
}

void IngameConsole::ShowFullScreen() {
    screenFulling_ = true;
    const ConsoleBackend& b = Backend();
    windowRect_ = {static_cast<float>(Margin), static_cast<float>(Margin),
                   static_cast<float>(b.ScreenWidth() - 2 * Margin),
                   static_cast<float>(b.ScreenHeight() - 2 * Margin)};
}

void IngameConsole::ClearLog() {
    logs_.clear();
    normalLogCount_ = errorLogCount_ = warningLogCount_ = 0;
    scrollPosition_ = {};
}

void IngameConsole::OnUpdate() {
    DrainInbox();
    if (!Backend().PrimaryPointerReleased()) return;
    const float now = engine::Time::RealSinceStart();
    if (!show_) {
        // finishTime_ starts at FLT_MAX, so the very first release takes this branch and counts as
        // 1. Releases at 10.0, 10.1, 10.2, 10.3 and 10.4 s reveal the console on the last.
        if (now < finishTime_) {
            if (++clickCount_ >= 5) {
                show_ = !show_;
                clickCount_ = 0;
            }
        } else {
            // A late release is itself the first of a new series, hence 1 and not 0.
            clickCount_ = 1;
        }
    }
    finishTime_ = now + 0.2f;
}

void IngameConsole::OnGui() {
    if (!show_) return;
    ConsoleBackend& gui = Backend();
    gui.SetFontSize(guiFontSize_);
    windowRect_ = gui.BeginWindow(windowRect_);
    if (!screenFulling_) {
        // The branch is already chosen, so the full view first appears on the next pass.
        if (gui.Button("CONSOLE", 50.0f)) ShowFullScreen();
    } else {
        DrawFullScreen(gui);
    }
    gui.EndWindow();
}

void IngameConsole::DrawFullScreen(ConsoleBackend& gui) {
    collapse_ = gui.Toggle(collapse_, " COLLAPSE");
    showNormal_ = gui.Toggle(showNormal_, " NORMAL (" + std::to_string(normalLogCount_) + ")");
    showError_ = gui.Toggle(showError_, " ERROR (" + std::to_string(errorLogCount_) + ")");
    showWarning_ = gui.Toggle(showWarning_, " WARNING (" + std::to_string(warningLogCount_) + ")");
    scrollPosition_ = gui.BeginScrollView(scrollPosition_);
    const Log* previous = nullptr;
    for (const Log& entry : logs_) {
        // Same split as in RecordLog: whatever is neither warning nor plain log follows the error
        // filter.
        const bool visible = entry.type == engine::LogKind::Warning ? showWarning_
                             : entry.type == engine::LogKind::Log   ? showNormal_
                                                                    : showError_;
        if (!visible) continue;
        // The comparison is with the last entry drawn, so filtered entries in between do not break
        // a run: A, a hidden warning, A shows A once.
        if (collapse_ && previous != nullptr && previous->message == entry.message &&
            previous->type == entry.type)
            continue;
        gui.Label(entry.time + ": " + entry.message, ColorOf(entry.type));
        previous = &entry;
    }
    gui.EndScrollView();
    // Buttons act after the pass has drawn: CLEAR empties the list the loop above walked.
    const bool minimize = gui.Button("MINIMIZE", 0.0f);
    const bool hide = gui.Button("HIDE", 0.0f);
    const bool clear = gui.Button("CLEAR", 0.0f);
    if (minimize) ShowMinimize();
    if (hide) Hide();
    if (clear) ClearLog();
}

}  // namespace Qv
