/*
 * Two maps in one per-run state hold the dialogs: templates by name, and the live copies made from
 * them. InitData has to set the root before CreateDialog runs, since copies are cloned under it,
 * and a name needs AddDialog before CreateDialog can find it. A reference whose object is gone
 * compares equal to null, so lookups test the reference as well as the key. The ad functions share
 * the state but touch only their two type numbers.
 */
#include "modes/blocks/board/ManagerDialog.h"

#include <map>
#include <string>

#include "engine/Object.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/scene/ManagerAudio.h"

namespace BreakMode::Manager {

namespace {

struct DialogState {
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> dialogs;
    engine::Ref<engine::SceneObject> rootNode;
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> showDialogs;
    int rewardVideoPlayType = 0;
    int interstitialPlayType = 0;
};

DialogState& State() {
    static Nimbo::PerRun<DialogState> state;
    return state.Get();
}

}  // namespace

void ManagerDialog::InitData(const engine::Ref<engine::SceneObject>& root) {
    State().rootNode = root;
}

engine::Ref<engine::SceneObject> ManagerDialog::RootNode() {
    return State().rootNode;
}

void ManagerDialog::AddDialog(std::string_view name, const Template& dialog) {
    if (dialog == nullptr || IsExistDialogRes(name)) return;
    // The key may still be there with a dead template. A plain insert would keep that one, so the
    // entry is overwritten.
    State().dialogs.insert_or_assign(std::string(name), dialog);
}

bool ManagerDialog::IsExistDialogRes(std::string_view name) {
    const DialogState& s = State();
    const auto found = s.dialogs.find(name);
    return found != s.dialogs.end() && found->second != nullptr;
}

engine::Ref<engine::SceneObject> ManagerDialog::CreateDialog(std::string_view name) {
    // Runs before the template lookup, so an old instance goes even when no new one can be made.
    DestroyDialog(name);
    DialogState& s = State();
    const auto found = s.dialogs.find(name);
    const engine::SceneObject* dialog = found != s.dialogs.end() ? found->second.Get() : nullptr;
    if (dialog == nullptr) return {};
    engine::Ref<engine::SceneObject> instance =
        engine::SceneObject::Clone(*dialog, engine::CloneOptions::Under(s.rootNode, false));
    if (engine::SceneObject* created = instance.Get()) {
        // A flat 1 in z would leave the dialog's transform without an inverse, and with it its hit tests.
        created->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        created->SetActive(true);
        s.showDialogs.insert_or_assign(std::string(name), instance);
    }
    return instance;
}

void ManagerDialog::DestroyDialog(std::string_view name) {
    DialogState& s = State();
    const auto found = s.showDialogs.find(name);
    if (found == s.showDialogs.end()) return;
    // The reference is copied out because erase ends the map's own. The entry goes before the
    // object, so a lookup made during the destruction finds no dialog.
    const engine::Ref<engine::SceneObject> instance = found->second;
    s.showDialogs.erase(found);
    engine::Destroy(instance);
}

engine::Ref<engine::SceneObject> ManagerDialog::IsExistDialog(std::string_view name) {
    const DialogState& s = State();
    const auto found = s.showDialogs.find(name);
    return found != s.showDialogs.end() && found->second != nullptr ? found->second : engine::Ref<engine::SceneObject>{};
}

void ManagerAd::PlayRewardAd(int playType) {
    ManagerAudio::PauseBgm();
    State().rewardVideoPlayType = playType;
}

void ManagerAd::PlayInterstitialAd(int playType) {
    ManagerAudio::PauseBgm();
    State().interstitialPlayType = playType;
}

int ManagerAd::RewardVideoPlayType() {
    return State().rewardVideoPlayType;
}

int ManagerAd::InterstitialPlayType() {
    return State().interstitialPlayType;
}

}  // namespace BreakMode::Manager
