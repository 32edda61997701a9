#pragma once
// What the merge board showed, read from the real views: spawn counters on the effect templates (every
// copy taken from the pool counts once), the live floating texts, combo badges and coin effects, the
// HUD's queue of popups; the ads' recording double is the meta layer's (tests/meta/MetaRecorders.h). Install() before
// the scene is built (the counters ride on the templates, so pre-filled pool copies carry them too).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "modes/merge/visuals/GameEffect.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "data/prefs/PrefData.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "tests/meta/MetaRecorders.h"
#include "tests/services/Recorders.h"
#include "ui/panel/UIBase.h"

namespace merge::test {

// Counts the activations of the copies of one template.
class SpawnCounter final : public engine::Component {
public:
    explicit SpawnCounter(std::shared_ptr<int> count) : count_(std::move(count)) {}

protected:
    void OnEnable() override { ++*count_; }

private:
    std::shared_ptr<int> count_;
};

struct BoardWatch {
    std::shared_ptr<int> hitEffects = std::make_shared<int>(0);
    std::shared_ptr<int> tapEffects = std::make_shared<int>(0);
    std::shared_ptr<int> coinEffects = std::make_shared<int>(0);

    void Install() {
        Count(GameEffect::HitTemplate().Get(), hitEffects);
        Count(GameEffect::TapTemplate().Get(), tapEffects);
        Count(GameEffect::CoinTemplate().Get(), coinEffects);
    }

    // The live floating texts, oldest first.
    static std::vector<std::string> HitTexts() {
        std::vector<std::string> texts;
        const TextShowupManager* manager = TextShowupManager::TryInstance();
        const engine::SceneObject* container = manager != nullptr ? manager->container.Get() : nullptr;
        if (container == nullptr) return texts;
        for (int i = 0; i < container->GetTransform().ChildCount(); ++i) {
            const engine::SceneObject& o = container->GetTransform().Child(i)->Owner();
            const TextIngame* text = o.GetComponent<TextIngame>();
            if (text != nullptr && o.ActiveSelf() && text->txtContent.IsAlive()) texts.push_back(text->txtContent->Text());
        }
        return texts;
    }
    static std::string LastHitText() {
        const std::vector<std::string> texts = HitTexts();
        return texts.empty() ? std::string() : texts.back();
    }
    // Sends every live floating text back to the pool.
    static void ClearHitTexts() {
        const TextShowupManager* manager = TextShowupManager::TryInstance();
        engine::SceneObject* container = manager != nullptr ? manager->container.Get() : nullptr;
        if (container == nullptr) return;
        for (int i = container->GetTransform().ChildCount(); i-- > 0;) {
            engine::SceneObject& o = container->GetTransform().Child(i)->Owner();
            if (TextIngame* text = o.GetComponent<TextIngame>(); text != nullptr && o.ActiveSelf()) text->Hide();
        }
    }
    // The live combo badges' labels ("COMBO x1"), oldest first.
    static std::vector<std::string> Badges() {
        std::vector<std::string> labels;
        TextShowupManager* manager = TextShowupManager::TryInstance();
        if (manager == nullptr || !manager->HasComboUI()) return labels;
        for (const engine::Ref<ComboBadge>& badge : manager->comboUiList)
            if (badge.IsAlive() && badge->label.IsAlive()) labels.push_back(badge->label->GetText());
        return labels;
    }
    // The HUD's queue as text: "result", "rewardIngame <thousand>", "newBall <level>", "booster".
    static std::vector<std::string> Queued() {
        std::vector<std::string> queued;
        const HUD* hud = HUD::TryInstance();
        if (hud == nullptr) return queued;
        for (const engine::Ref<UIBase>& entry : hud->router->Queued()) {
            const UIBase* panel = entry.Get();
            if (panel == nullptr) continue;
            if (panel == hud->Result.Get()) queued.emplace_back("result");
            if (panel == hud->RewardIngame.Get())
                queued.push_back("rewardIngame " + std::to_string(PrefData::RewardIngameShowed()));
            if (panel == hud->NewBall.Get()) queued.push_back("newBall " + std::to_string(hud->NewBall->level));
            if (panel == hud->Booster.Get()) queued.emplace_back("booster");
        }
        return queued;
    }
    static std::string LastQueued() {
        const std::vector<std::string> queued = Queued();
        return queued.empty() ? std::string() : queued.back();
    }
    // Closes every queued popup (close requests, first first).
    static void ClearQueue() {
        HUD* hud = HUD::TryInstance();
        while (hud != nullptr && !hud->router->Queued().empty()) {
            UIBase* first = hud->router->Queued().front().Get();
            if (first == nullptr) {
                hud->router->ForgetGone();
                continue;
            }
            hud->PhysicBack(*first);
        }
    }

private:
    static void Count(engine::Component* templateComponent, const std::shared_ptr<int>& count) {
        if (templateComponent == nullptr) return;
        engine::SceneObject& root = templateComponent->Owner();
        if (root.GetComponent<SpawnCounter>() == nullptr) (void)root.AddComponent<SpawnCounter>(count);
    }
};

using meta::test::RecordingAds;

}  // namespace merge::test
