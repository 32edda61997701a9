#include "modes/merge/scenario/MergeScenario.h"

#include <algorithm>
#include <any>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "meta/common/GameAds.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/hud/Toolbar.h"
#include "ui/layout/LayoutBuilder.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/RecommendBallUI.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "modes/merge/popups/TutorialUI.h"
#include "modes/merge/scenes/MergeScenes.h"
#include "data/prefs/PrefData.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/rx/SubscribeExtension.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/tween/Tweens.h"
#include "framework/common/Seam.h"
#include "shell/AppStart.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/UIBase.h"

namespace MergeScenario {
namespace {

constexpr int kFinger = 0;
constexpr double kDueTolerance = 1.0e-6;  // seconds

GameManager* Manager() {
    return GameManager::TryInstance();
}

void Seed(uint32_t seed) {
    engine::Random::InitState(seed);
    engine::Tweens::SetRandomSeed(seed);
}

// Whether this frame's fixed steps left no time over for the next frame (at 60 frames a second and
// 50 fixed steps, every sixth frame).
bool FixedStepsCaughtUp() {
    return std::abs(engine::Time::NowAsDouble() - static_cast<double>(engine::Time::FixedNow())) < 1.0e-4;
}

// When the script's time starts: the first frame in which the merge board is up (IsBoardUp) and the fixed
// steps have caught up with the frame clock. The shared
// generators are seeded again then. So neither the boot's length nor what it drew from the generators
// changes the game a script plays. Shared by the player and the narrator.
struct ScriptClock {
    uint32_t seed = 1;
    std::optional<double> start;

    // Seconds since the start, starting it when the board is up; none before.
    std::optional<double> Now() {
        if (!start) {
            if (!IsBoardUp() || !FixedStepsCaughtUp()) return std::nullopt;
            start = engine::Time::UnscaledNowAsDouble();
            Seed(seed);
        }
        return engine::Time::UnscaledNowAsDouble() - *start;
    }
};

std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);  // the host and tests run in the C locale
    return buffer;
}

// The script's player watches every rewarded ad to its end a second after it starts; it is never
// shown an interstitial. Installed only for a script that asks for it ("ads script"); every other run
// plays with the game's own ads (shell/AppStart).
class ScriptedAds final : public GameAds {
public:
    static constexpr float kWatchSeconds = 1.0f;

    void ShowInterstitial(float /*delaySeconds*/, Done done) override { done(Result::NoAd); }
    void ShowRewarded(std::string_view where, std::string_view reason, Done done) override {
        engine::Log::Info(engine::Concat({"Ads: rewarded ", where, "/", reason, " watched"}));
        (void)engine::Tweens::DelayedCall(kWatchSeconds, [done = std::move(done)] { done(Result::Finished); }, true);
    }
};

// The narrator's name of a panel the HUD brought to the front.
std::string PanelName(const HUD& hud, const UIBase& panel) {
    if (&panel == hud.Result.Get()) return "result";
    if (&panel == hud.RewardIngame.Get()) return "rewardIngame " + std::to_string(PrefData::RewardIngameShowed());
    if (&panel == hud.NewBall.Get()) return "newBall " + std::to_string(hud.NewBall->level);
    if (&panel == hud.Booster.Get()) return "booster";
    if (&panel == hud.Recommend.Get()) return "recommend";
    return panel.Owner().Name();
}

// Logs what happens on the board, from the game's own state: drops and merges (event 106), score and
// coin changes, popup requests and the game's end, each line stamped with the script time.
class PlayNarrator final : public engine::Component {
public:
    explicit PlayNarrator(std::shared_ptr<ScriptClock> clock) : clock_(std::move(clock)) {}

protected:
    void OnCreate() override {
        Qv::EventDispatcher::Instance().AddListener(
            Qv::EventCodes::OnSpawnBall, Qv::EventDispatcher::Callback(this, &PlayNarrator::OnSpawnBall));
        // The paid impressions the ad networks report name the network that served.
        (void)Nimbo::RxSystem::SubscribeExtension::SubscribeUntilDestroy(
            Nimbo::AdsSystem::AdsManager::Events().OnAdsPaid,
            [this](const Nimbo::AdsSystem::OnAdsPaidData& paid) {
                Say(engine::Concat({"ad paid: ", paid.adsServiceName, " ", paid.adsFormat, " ",
                                    Fixed(paid.revenue, 6), " ", paid.currency}));
            },
            engine::Ref<engine::Object>(&Owner()));
    }
    void OnDestroy() override {
        Qv::EventDispatcher::Instance().RemoveListener(
            Qv::EventCodes::OnSpawnBall, Qv::EventDispatcher::Callback(this, &PlayNarrator::OnSpawnBall));
    }
    void OnLateUpdate() override {
        const GameManager* manager = Manager();
        if (manager == nullptr) return;
        const int score = PrefData::CurrentPoint();
        if (score != score_) {
            Say(engine::Concat(
                {"score: ", std::to_string(score), " (best ", std::to_string(PrefData::BestScore()), ")"}));
            score_ = score;
        }
        const int cash = PrefData::Cash();
        if (cash != cash_) {
            if (cash_ >= 0) Say(engine::Concat({"coins: ", std::to_string(cash)}));
            cash_ = cash;
        }
        if (const HUD* hud = HUD::TryInstance()) {
            const UIBase* current = hud->Current();
            if (hud->router->CurrentId() != current_) {
                current_ = hud->router->CurrentId();
                if (current != nullptr) Say(engine::Concat({"HUD: ", PanelName(*hud, *current)}));
            }
        }
        const int boosters = PrefData::BoosterDestruct() + PrefData::BoosterLevelup() + PrefData::BoosterReroll() +
                             PrefData::BoosterBiggest();
        if (boosters != boosters_) {
            if (boosters_ >= 0)
                Say(engine::Concat({"boosters: destroy ", std::to_string(PrefData::BoosterDestruct()), ", level up ",
                                    std::to_string(PrefData::BoosterLevelup()), ", reroll ",
                                    std::to_string(PrefData::BoosterReroll()), ", biggest pop ",
                                    std::to_string(PrefData::BoosterBiggest())}));
            boosters_ = boosters;
        }
        if (manager->isEndGame != ended_) {
            ended_ = manager->isEndGame;
            Say((ended_ ? "game over: " : "revived: ") + DescribeBoard());
        }
    }

private:
    void OnSpawnBall(const std::any& payload) {
        const int* level = std::any_cast<int>(&payload);
        const GameManager* manager = Manager();
        if (level == nullptr || manager == nullptr) return;
        // The dropped ball is still the held one while its event is sent; a merge result never is.
        const BallItem* held = manager->input.IsAlive() ? manager->input->CurrentBall() : nullptr;
        if (held != nullptr && held->Triggerable) {
            Say(engine::Concat({"drop: level ", std::to_string(*level),
                                " at x=", Fixed(held->GetTransform().Position().x, 2)}));
        } else {
            Say(engine::Concat({"merge: level ", std::to_string(*level)}));
        }
    }
    void Say(std::string_view text) const {
        engine::Log::Info(
            engine::Concat({"[", Fixed(clock_->Now().value_or(0.0), 2), "] ", text}));
    }

    std::shared_ptr<ScriptClock> clock_;
    int score_ = -1;
    int cash_ = -1;
    engine::ObjectId current_{};
    int boosters_ = -1;
    bool ended_ = false;
};

class ScriptPlayer final : public engine::Component {
public:
    ScriptPlayer(Script script, PlayOptions options, std::shared_ptr<ScriptClock> clock)
        : script_(std::move(script)), options_(options), clock_(std::move(clock)) {}

    bool Done() const { return next_ >= script_.commands.size(); }

protected:
    void OnUpdate() override {
        const std::optional<double> since = clock_->Now();
        if (!since) return;
        const double now = *since;
        CloseHowToPlay();
        AnswerGifts(now);
        RunPendingRevive();
        // Script times fall on frame boundaries (a twentieth of a second is three frames): a command is due
        // in the frame that reaches its time up to rounding, whatever the clock read at the start.
        while (!Done() && script_.commands[next_].at <= now + kDueTolerance) {
            const Command& command = script_.commands[next_++];
            if ((command.kind == CommandKind::Revive || command.kind == CommandKind::CoinRevive) && !ResultOpen()) {
                pendingRevive_ = command.kind;  // the revive waits for the result popup
                continue;
            }
            Run(command);
        }
        if (Done() && options_.quitAfterEndSeconds >= 0.0 &&
            now >= script_.EndTime() + options_.quitAfterEndSeconds)
            Quit();
    }

private:
    static bool ResultOpen() {
        const HUD* hud = HUD::TryInstance();
        return hud != nullptr && !hud->router->Queued().empty() &&
               hud->router->Queued().front().Id() == hud->Result.Id() && hud->Result.IsAlive();
    }
    void RunPendingRevive() {
        if (!pendingRevive_ || !ResultOpen()) return;
        const CommandKind kind = *pendingRevive_;
        pendingRevive_.reset();
        if (kind == CommandKind::Revive) {
            Revive();
        } else {
            ReviveByCoin();
        }
    }

    // The player has read how to play when it opens by itself on a first game, and closes it at once.
    static void CloseHowToPlay() {
        const HUD* hud = HUD::TryInstance();
        const GameUI* game = hud != nullptr ? hud->Game.Get() : nullptr;
        const TutorialUI* overlay = game != nullptr ? game->tutorial.Get() : nullptr;
        if (overlay == nullptr || !overlay->Owner().ActiveInHierarchy()) return;
        if (ButtonBase* close = overlay->btnClose.Get(); close != nullptr && close->Owner().ActiveInHierarchy())
            close->InvokeOnClick();
    }

    // The player takes the plain way out of the game's own gifts once they have been up for a while:
    // the in-game reward's plain claim, the new-ball popup's close.
    void AnswerGifts(double now) {
        HUD* hud = HUD::TryInstance();
        UIBase* first =
            hud != nullptr && !hud->router->Queued().empty() ? hud->router->Queued().front().Get() : nullptr;
        const bool gift = first != nullptr && (first == hud->RewardIngame.Get() || first == hud->NewBall.Get());
        if (!gift) {
            giftId_ = {};
            return;
        }
        if (first->Id() != giftId_) {
            giftId_ = first->Id();
            giftSince_ = now;
            return;
        }
        if (now - giftSince_ < kGiftSeconds) return;
        giftSince_ = now;  // one press per wait, should the first not take
        ButtonBase* button = first == hud->RewardIngame.Get() ? hud->RewardIngame->btnClaim.Get()
                                                                : hud->NewBall->btnClose.Get();
        if (button != nullptr && button->Owner().ActiveInHierarchy()) button->InvokeOnClick();
    }

    // Logs the board's hash (the board is gone once the quit takes effect) and quits.
    static void Quit() {
        if (engine::App::IsQuitRequested()) return;
        engine::Log::Info(
            engine::Concat({"Board hash: ", HashText(BoardHash()), " (", DescribeBoard(), ")"}));
        engine::App::Quit();
    }
    static void Run(const Command& command) {
        switch (command.kind) {
            case CommandKind::Play:
                PlayGame();
                return;
            case CommandKind::Down:
                engine::InputInjector::TouchDown(kFinger, {command.x, command.y});
                return;
            case CommandKind::Move:
                engine::InputInjector::TouchMove(kFinger, {command.x, command.y});
                return;
            case CommandKind::Up:
                engine::InputInjector::TouchUp(kFinger);
                return;
            case CommandKind::Drop:
                // The release is held back to the frame after the press (engine/input/InputInjector.h).
                engine::InputInjector::TouchDown(kFinger, DropPointOf(command.x));
                engine::InputInjector::TouchUp(kFinger);
                return;
            case CommandKind::Revive:
                Revive();
                return;
            case CommandKind::CoinRevive:
                ReviveByCoin();
                return;
            case CommandKind::Booster:
                UseBooster(command.value);
                return;
            case CommandKind::Back:
                engine::InputInjector::KeyDown(engine::KeyCode::Escape);
                engine::InputInjector::KeyUp(engine::KeyCode::Escape);
                return;
            case CommandKind::Style:
                SelectStyle(command.value);
                return;
            case CommandKind::Quit:
                Quit();
                return;
            case CommandKind::Press:
                PressButton(command.path);
                return;
        }
    }

    static constexpr double kGiftSeconds = 2.5;

    Script script_;
    PlayOptions options_;
    std::shared_ptr<ScriptClock> clock_;
    size_t next_ = 0;
    engine::ObjectId giftId_{};
    std::optional<CommandKind> pendingRevive_;
    double giftSince_ = 0.0;
};

engine::Ref<ScriptPlayer>& Player() {
    static engine::Ref<ScriptPlayer> player;
    return player;
}

void Mix(uint64_t& hash, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= 1099511628211ull;
    }
}

}  // namespace

void Boot(std::optional<uint32_t> seed) {
    AppStart::Prepare({&MergeScenes::Register});
    if (seed) {
        Seed(*seed);
        // Again when the merge scene loads: what the boot drew (the meta features' first draws of a new
        // player) must not change the game the script plays.
        static engine::SubscriptionId reseed{};
        engine::Scenes::UnsubscribeLoaded(reseed);
        reseed = engine::Scenes::SubscribeLoaded([value = *seed](engine::Scene scene) {
            if (scene.Name() != MergeScenes::kGameScene) return;
            Seed(value);
        });
    }
    AppStart::LoadBoot();
}

void StartScript(Script script, const PlayOptions& options) {
    auto clock = std::make_shared<ScriptClock>();
    clock->seed = script.seed;
    // A script that asks for its player's ads gets them; the others keep the game's own.
    if (!script.gameAds) Nimbo::Seam<GameAds>::Install(std::make_shared<ScriptedAds>());
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("Script");
    host->KeepAcrossLoads();
    if (options.narrate) (void)host->AddComponent<PlayNarrator>(clock);
    Player() = host->AddComponent<ScriptPlayer>(std::move(script), options, std::move(clock));
}

void Play(const Script& script, const PlayOptions& options) {
    Boot(script.seed);
    StartScript(script, options);
}

bool IsBoardUp() {
    if (Manager() == nullptr) return false;
    for (const Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner :
         engine::Scenes::FindComponents<Nimbo::SceneTransitionerSystem::SceneTransitioner>()) {
        const Nimbo::WindowSystem::Window* window = transitioner->Window();
        if (window != nullptr && !window->IsClosed()) return false;
    }
    return true;
}

bool ScriptDone() {
    const ScriptPlayer* player = Player().Get();
    return player == nullptr || player->Done();
}

engine::Vector2 ScreenPointOf(engine::Vector2 world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint(engine::Vector3(world)).XY() : engine::Vector2();
}

engine::Vector2 DropPointOf(float worldX) {
    const GameManager* manager = Manager();
    const GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    const float y = spawner != nullptr && spawner->spawnPos.IsAlive()
                        ? spawner->spawnPos->GetTransform().Position().y
                        : 0.0f;
    return ScreenPointOf({worldX, y});
}

uint64_t BoardHash() {
    uint64_t hash = 14695981039346656037ull;
    const GameManager* manager = Manager();
    const GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    if (spawner != nullptr) {
        for (const engine::Ref<BallItem>& item : spawner->items) {
            const BallItem* ball = item.Get();
            if (ball == nullptr) continue;
            const engine::Vector3 at = ball->GetTransform().Position();
            Mix(hash, static_cast<uint64_t>(ball->Level));
            Mix(hash, (ball->Triggerable ? 1u : 0u) | (ball->Hit ? 2u : 0u));
            Mix(hash, std::bit_cast<uint32_t>(at.x));
            Mix(hash, std::bit_cast<uint32_t>(at.y));
        }
    }
    Mix(hash, static_cast<uint64_t>(static_cast<uint32_t>(PrefData::CurrentPoint())));
    Mix(hash, static_cast<uint64_t>(static_cast<uint32_t>(PrefData::Cash())));
    return hash;
}

std::string HashText(uint64_t hash) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, hash);
    return buffer;
}

std::string DescribeBoard() {
    size_t balls = 0;
    const GameManager* manager = Manager();
    if (const GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr) {
        for (const engine::Ref<BallItem>& item : spawner->items)
            if (const BallItem* ball = item.Get(); ball != nullptr && ball->Triggerable) ++balls;
    }
    return engine::Concat({std::to_string(balls), " balls, score ", std::to_string(PrefData::CurrentPoint()),
                           ", best ", std::to_string(PrefData::BestScore()), ", coins ",
                           std::to_string(PrefData::Cash())});
}

void PlayGame() {
    HUD* hud = HUD::TryInstance();
    if (hud == nullptr || !hud->Home.IsAlive()) {
        engine::Log::Error("MergeScenario: no home panel to play from");
        return;
    }
    hud->Home->PlayGame();
}

namespace {

// A click on the button as the player makes it (the click lock and sound included).
bool Press(ButtonBase* button, std::string_view what) {
    if (button == nullptr || !button->Owner().ActiveInHierarchy()) {
        engine::Log::Error(engine::Concat({"MergeScenario: no ", what, " to press"}));
        return false;
    }
    button->InvokeOnClick();
    return true;
}

}  // namespace

void Revive() {
    HUD* hud = HUD::TryInstance();
    ResultUI* result = hud != nullptr ? hud->Result.Get() : nullptr;
    (void)Press(result != nullptr ? result->btnContinue.Get() : nullptr, "result popup's revive");
}

void ReviveByCoin() {
    HUD* hud = HUD::TryInstance();
    ResultUI* result = hud != nullptr ? hud->Result.Get() : nullptr;
    (void)Press(result != nullptr ? result->btnContinueByCoin.Get() : nullptr, "result popup's coin revive");
}

void UseBooster(int type) {
    HUD* hud = HUD::TryInstance();
    GameUI* game = hud != nullptr ? hud->Game.Get() : nullptr;
    BoosterController* bar = game != nullptr ? game->boosterController.Get() : nullptr;
    if (bar == nullptr) {
        engine::Log::Error("MergeScenario: no booster bar");
        return;
    }
    ButtonBase* const buttons[] = {bar->btnBoosterDestroy.Get(), bar->btnBoosterLevelUp.Get(),
                                   bar->btnBoosterReroll.Get(), bar->btnBoosterBiggestPop.Get()};
    if (!Press(buttons[static_cast<size_t>(std::clamp(type, 0, 3))], "booster button")) return;
    UseBoosterUI* popup = hud->Booster.Get();
    if (popup == nullptr || !hud->IsQueued(popup)) return;
    const engine::SceneObject* owned = popup->normalFrame.Get();
    if (owned != nullptr && owned->ActiveSelf()) {
        (void)Press(popup->btnConfirm.Get(), "booster popup's confirm");
    } else {
        (void)Press(popup->btnWatch.Get(), "booster popup's rewarded ad");
    }
}

void PressButton(std::string_view path) {
    ButtonBase* button = nullptr;
    if (const HUD* hud = HUD::TryInstance()) button = Nimbo::UI::LayoutBuilder::Find<ButtonBase>(hud->Owner(), path);
    if (button == nullptr) {
        if (const ToolbarManager* toolbar = ToolbarManager::TryInstance()) {
            if (const engine::Transform* canvas = toolbar->GetTransform().Parent())
                button = Nimbo::UI::LayoutBuilder::Find<ButtonBase>(canvas->Owner(), path);
        }
    }
    (void)Press(button, engine::Concat({"button \"", path, "\""}));
}

void SelectStyle(int style) {
    PrefData::SetBallStyle(static_cast<BallStyle>(style));
    if (GameManager* manager = Manager()) manager->ChangeBallStyle(PrefData::BallStyle());
}

}  // namespace MergeScenario
