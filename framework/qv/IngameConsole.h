#pragma once
// Qv::IngameConsole: an on-screen log console (a kept-alive free singleton; nothing in code creates one,
// a scene may hold one).
//
// - While the component is enabled every engine log entry is recorded with the local time ("HH:mm:ss"),
//   text, stack trace and kind; warnings count in warningLogCount, plain logs in normalLogCount, errors,
//   asserts and exceptions in errorLogCount; after each record the list scrolls to 100 x (the sum of the
//   counters whose filter is on). Entries logged on another thread are recorded at the next update.
// - While hidden, five releases of the primary pointer, each less than 0.2 s of real time after the one
//   before, flip it visible.
// - Each GUI pass while visible draws, through the ConsoleBackend: minimised, one "CONSOLE" button (50
//   high) that goes full screen; full screen, the toggles " COLLAPSE", " NORMAL (n)", " ERROR (n)",
//   " WARNING (n)", the filtered entries "time: message" coloured by kind (error, assert and exception
//   red, warning yellow, log white; with collapse on, an entry repeating the one drawn before it is
//   skipped), and the buttons "MINIMIZE", "HIDE", "CLEAR".
// Main thread only, except that any thread may log.
#include <cfloat>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "framework/qv/ConsoleBackend.h"
#include "framework/qv/SingletonFree.h"

namespace Qv {

class IngameConsole final : public SingletonFreeAlive<IngameConsole> {
public:
    struct Log {
        std::string time;
        std::string message;
        std::string stackTrace;
        engine::LogKind type = engine::LogKind::Log;
    };

    static constexpr int Margin = 20;

    IngameConsole() = default;
    IngameConsole(const IngameConsole&) = delete;

    // The backend every console uses; null restores the headless default, which draws nothing.
    static void SetBackend(std::shared_ptr<ConsoleBackend> backend);
    static ConsoleBackend& Backend();
    static engine::Color ColorOf(engine::LogKind kind);

    // Visible, font size 17 x the shorter screen side / 720 (truncated), minimised.
    void Show();
    void Hide() { show_ = false; }
    void ShowMinimize();
    void ShowFullScreen();
    void ClearLog();
    void RecordLog(std::string message, std::string stackTrace, engine::LogKind type);

    bool IsShown() const { return show_; }
    bool IsFullScreen() const { return screenFulling_; }
    bool Collapse() const { return collapse_; }
    bool ShowNormal() const { return showNormal_; }
    bool ShowError() const { return showError_; }
    bool ShowWarning() const { return showWarning_; }
    const std::vector<Log>& Entries() const { return logs_; }
    int NormalLogCount() const { return normalLogCount_; }
    int ErrorLogCount() const { return errorLogCount_; }
    int WarningLogCount() const { return warningLogCount_; }
    engine::Vector2 ScrollPosition() const { return scrollPosition_; }
    engine::Rect WindowRect() const { return windowRect_; }
    int GuiFontSize() const { return guiFontSize_; }
    int ClickCount() const { return clickCount_; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    // Entries logged off the main thread, recorded at the next update.
    struct Inbox {
        std::mutex lock;
        std::vector<engine::LogEntry> entries;
    };

    void DrawFullScreen(ConsoleBackend& gui);
    void DrainInbox();

    std::vector<Log> logs_;
    bool show_ = false;
    bool collapse_ = false;
    bool screenFulling_ = false;
    bool showNormal_ = true;
    bool showError_ = true;
    bool showWarning_ = false;
    int normalLogCount_ = 0;
    int errorLogCount_ = 0;
    int warningLogCount_ = 0;
    engine::Vector2 scrollPosition_;
    engine::Rect windowRect_;
    int guiFontSize_ = 20;
    int clickCount_ = 0;
    float finishTime_ = FLT_MAX;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    engine::LogSubscription subscription_ = 0;
};

}  // namespace Qv
