#pragma once
// AppStart: the composition root of a run of the game, which the host's paths and the test fixtures go
// through before the first frame of a fresh engine:
//
//     AppStart::Prepare({&MergeScenes::Register});   // the run's hooks, the game's ads, the boot scene, each mode's scene
//     AppStart::LoadBoot();                          // the boot timeline, which ends in the merge scene
//
// The hooks are those the layers below need in every engine run, installed before anything can use them:
// the remove-ads store behind PrefData::SetRemoveAds (ads/AdsDI), and the holder of the run's switches
// (shell/run/RunState.h). The game's ads behind GameAds are the ads facade's (FrameworkGameAds, over the
// ads manager the boot scene builds from the designer data and the sdk settings): a player's run, in a
// window or headless, always plays with them. A run that installed a stand-in of its own first (a test's
// double, a script that asked for its scripted player's ads) keeps it. Main thread only.
#include <initializer_list>

namespace AppStart {

// A mode's registration of its scene with the shell (shell/scenes/GameScenes.h).
using ModeRegistration = void (*)();

// The run's hooks.
void InstallRunHooks();
// The game's own ads (FrameworkGameAds) behind GameAds, unless the run has installed a stand-in.
void InstallGameAds();
// InstallRunHooks and InstallGameAds, then the boot scene and each of `modes` registered.
void Prepare(std::initializer_list<ModeRegistration> modes);
// Loads the boot scene (build index 0).
void LoadBoot();

}  // namespace AppStart
