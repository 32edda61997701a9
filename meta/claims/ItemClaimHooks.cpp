/*
 * Holds one callback of each kind for the current run and calls it when a claim needs something
 * from the scene. Claims store their preferences before calling in, so exceptions are caught and
 * logged here and a failing hook cannot break off a claim that is already paid.
 */
#include "meta/claims/ItemClaimHooks.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "framework/common/RunScope.h"

namespace {

struct Hooks {
    ItemClaimHooks::CoinTarget coinTarget;
    ItemClaimHooks::ChangeBackground changeBackground;
    ItemClaimHooks::ChangeBallStyle changeBallStyle;
};
Nimbo::PerRun<Hooks> gHooks;

// Returns whether the hook was removed. If owner A installs, owner B replaces it and A then
// uninstalls, the comparison fails and B's hook stays.
template <class Hook>
bool Uninstall(Hook& installed, const Hook& hook) {
    if (!installed || !(installed == hook)) return false;
    installed = Hook();
    return true;
}

// Arguments are taken by value, so the hook works on its own copies.
template <class Hook, class... Args>
void Call(const Hook& installed, Args... args) {
    if (!installed) return;
    const Hook hook = installed;  // the hook may uninstall itself
    try {
        hook(args...);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

void ItemClaimHooks::InstallCoinTarget(CoinTarget hook) {
    gHooks.Get().coinTarget = std::move(hook);
}
bool ItemClaimHooks::UninstallCoinTarget(const CoinTarget& hook) {
    return Uninstall(gHooks.Get().coinTarget, hook);
}
void ItemClaimHooks::InstallChangeBackground(ChangeBackground hook) {
    gHooks.Get().changeBackground = std::move(hook);
}
bool ItemClaimHooks::UninstallChangeBackground(const ChangeBackground& hook) {
    return Uninstall(gHooks.Get().changeBackground, hook);
}
void ItemClaimHooks::InstallChangeBallStyle(ChangeBallStyle hook) {
    gHooks.Get().changeBallStyle = std::move(hook);
}
bool ItemClaimHooks::UninstallChangeBallStyle(const ChangeBallStyle& hook) {
    return Uninstall(gHooks.Get().changeBallStyle, hook);
}

engine::Ref<engine::SceneObject> ItemClaimHooks::CoinTargetOrNone() {
    // Copied so that the callable outlives the call even if the hook replaces or uninstalls
    // itself.
    const CoinTarget hook = gHooks.Get().coinTarget;
    if (!hook) return {};
    try {
        return hook();
    } catch (...) {
        // A failed hook yields the same empty reference as a missing one, so callers need a single
        // null check.
        engine::Log::Exception(std::current_exception());
        return {};
    }
}

void ItemClaimHooks::OnBackgroundChanged() {
    Call(gHooks.Get().changeBackground);
}
void ItemClaimHooks::OnBallStyleChanged(BallStyle style) {
    Call(gHooks.Get().changeBallStyle, style);
}
