#pragma once
// AnalyticsLogEventLibrary: the catalogue of analytics events the modes send (through AnalyticsEvents).
// Main thread only.
class AnalyticsLogEventLibrary final {
public:
    AnalyticsLogEventLibrary() = delete;

    // "level_start" with the coin balance as "current_gold".
    static void PlayGame();
    // "level_fail" with the current score as "score".
    static void LoseGame();
    // "open_app": the app was opened (once per launch, at the end of the boot).
    static void OpenApp();
    // "modebreak_start": the block-puzzle mode is entered from the merge scene's mode panel.
    static void BreakModeStartGame();
};
