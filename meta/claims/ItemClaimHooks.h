#pragma once
// ItemClaimHooks: the parts of a claim that belong to the merge scene, installed by its owners while they
// live: the home panel's coin icon that claimed coins fly to (the HUD), putting the selected background
// on screen (the background manager) and redrawing the balls in the selected style (the game manager).
// With a hook missing, the claim pays all the same and leaves that part out.
//
// Install replaces the hook of its kind; Uninstall removes it only when `hook` is the installed one
// (equal identity, runtime::Callback), so an owner never removes another owner's hook. Install from a
// method callback, Callback(this, &Owner::Method), and uninstall before the owner goes. Hooks belong to
// the engine run they were installed in. Main thread only.
#include "data/prefs/BallStyle.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "runtime/Callback.h"

class ItemClaimHooks final {
public:
    ItemClaimHooks() = delete;

    using CoinTarget = runtime::Callback<engine::Ref<engine::SceneObject>()>;
    using ChangeBackground = runtime::Callback<void()>;
    using ChangeBallStyle = runtime::Callback<void(BallStyle style)>;

    static void InstallCoinTarget(CoinTarget hook);
    static bool UninstallCoinTarget(const CoinTarget& hook);
    static void InstallChangeBackground(ChangeBackground hook);
    static bool UninstallChangeBackground(const ChangeBackground& hook);
    static void InstallChangeBallStyle(ChangeBallStyle hook);
    static bool UninstallChangeBallStyle(const ChangeBallStyle& hook);

    // What the claim calls: none / nothing when no hook is installed; an exception of a hook is logged.
    static engine::Ref<engine::SceneObject> CoinTargetOrNone();
    static void OnBackgroundChanged();
    static void OnBallStyleChanged(BallStyle style);
};
