#pragma once
// ManagerDialog: the block-puzzle mode's modal dialogs by name. A name is registered with a template once
// (AddDialog); CreateDialog makes at most one live instance per name, a copy of the template under the
// dialog root (the mode's HUD container, set at every scene start), replacing a live one of that name;
// DestroyDialog ends it. Every opener does: if (!IsExistDialogRes(name)) AddDialog(name, template);
// CreateDialog(name).
//
// The registry lasts for the run, its templates for their scene: a registration whose template went with
// an earlier visit of the scene counts as absent, so the next AddDialog registers the new scene's
// template. Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode::Manager {

class ManagerDialog {
public:
    ManagerDialog() = delete;

    using Template = engine::Ref<engine::SceneObject>;

    static void InitData(const engine::Ref<engine::SceneObject>& root);
    static engine::Ref<engine::SceneObject> RootNode();
    // Registers `dialog` under `name` when it lives and the name holds no live template.
    static void AddDialog(std::string_view name, const Template& dialog);
    static bool IsExistDialogRes(std::string_view name);
    // The new instance (local placement of the template, scale 1), or null without a registered template
    // (a live instance of the name is destroyed in either case).
    static engine::Ref<engine::SceneObject> CreateDialog(std::string_view name);
    static void DestroyDialog(std::string_view name);
    // The live instance of `name`, or null.
    static engine::Ref<engine::SceneObject> IsExistDialog(std::string_view name);
};

// ManagerAd: the mode's own ads interface, joined to no ad service: it answers fixed values and shows
// nothing. Only switched-off offers call it; the mode's real ads go through the game's ads.
class ManagerAd {
public:
    ManagerAd() = delete;

    static void InitData() {}
    static bool HaveRewardAd() { return true; }
    static bool HaveInterstitialAd(bool /*isRestart*/) { return false; }
    // Pauses the mode's music and remembers what the ad was for; shows nothing.
    static void PlayRewardAd(int playType);
    static void PlayInterstitialAd(int playType);
    static int RewardVideoPlayType();
    static int InterstitialPlayType();
    static void OnMainSceneRestart() {}
    static void OnAdClk(int /*adType*/) {}
};

}  // namespace BreakMode::Manager
