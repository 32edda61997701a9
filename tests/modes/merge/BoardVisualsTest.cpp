// The merge scene's look around the board: the screen fit of camera, background, box and floor as the
// scene comes up on a phone's and on a tablet's screen, the background skins (their art, else their
// colour), the floating hit texts (inside the board's view, lined up, fading on their times) and the
// stacking of the combo badges.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "modes/merge/visuals/TextShowupManager.h"
#include "engine/Time.h"
#include "engine/math/Rect.h"
#include "engine/render/TextRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/RectTransform.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

class BoardVisualsTest : public MergeTest {
protected:
    // The merge scene built again on a screen of that size.
    void ReloadOn(int width, int height) {
        engine::Screen::SetSize(width, height);
        ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
        Frame(2);
        ASSERT_TRUE(BackgroundManager::Initialized());
    }
    static float BadgeY(const ComboBadge& badge) {
        return badge.Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
    static std::vector<float> BadgeYs() {
        std::vector<float> ys;
        for (const engine::Ref<ComboBadge>& badge : TextShowupManager::Instance()->comboUiList)
            if (badge.IsAlive()) ys.push_back(BadgeY(*badge));
        return ys;
    }
    static float AnchorY() { return TextShowupManager::Instance()->comboSpawnPos->AnchoredPosition().y; }

    // The hit texts on screen, oldest first.
    static std::vector<const TextIngame*> LiveHitTexts() {
        std::vector<const TextIngame*> live;
        for (const engine::Ref<TextIngame>& text : TextShowupManager::Instance()->hitTexts)
            if (text.IsAlive() && text->Owner().ActiveInHierarchy()) live.push_back(text.Get());
        return live;
    }
    static bool Within(const engine::Rect& outer, const engine::Rect& inner, float slack = 1e-3f) {
        return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
               inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
    }
    static std::string Text(const engine::Rect& r) {
        return "(" + std::to_string(r.XMin()) + ".." + std::to_string(r.XMax()) + " x " + std::to_string(r.YMin()) +
               ".." + std::to_string(r.YMax()) + ")";
    }
};

TEST_F(BoardVisualsTest, HitTextsStayInsideTheBoardsPartOfTheScreenForTheirWholeRise) {
    Play();
    TextShowupManager& showup = *TextShowupManager::Instance();
    const engine::Rect view = TextShowupManager::BoardView();
    const engine::Camera& camera = *engine::Camera::Main();
    const float halfWidth = camera.OrthographicSize() * static_cast<float>(engine::Screen::Width()) /
                            static_cast<float>(engine::Screen::Height());
    // Under the in-game panel's header and over its booster bar, within the camera's view.
    EXPECT_LT(view.YMax(), camera.GetTransform().Position().y + camera.OrthographicSize() - 0.5f);
    EXPECT_GT(view.YMin(), camera.GetTransform().Position().y - camera.OrthographicSize() + 0.5f);
    EXPECT_NEAR(view.XMax(), halfWidth, 1e-3f);
    const struct {
        const char* where;
        engine::Vector2 at;
        const char* text;
    } cases[] = {
        {"at the left wall", {-4.4f, 0.0f}, "2048"},
        {"at the right wall", {4.4f, -1.0f}, "2048"},
        {"under the header", {1.0f, view.YMax()}, "512"},
        {"at the floor", {0.0f, FloorTop()}, "64"},
        {"far off the board", {30.0f, -30.0f}, "1"},
    };
    for (const auto& c : cases) {
        BoardWatch::ClearHitTexts();
        showup.ShowHitText(c.text, c.at);
        const std::vector<const TextIngame*> live = LiveHitTexts();
        ASSERT_EQ(live.size(), 1u) << c.where;
        const TextIngame& text = *live.front();
        EXPECT_TRUE(Within(view, text.Sweep())) << c.where << ": sweeps " << Text(text.Sweep()) << " in " << Text(view);
        for (int step = 0; step < 6; ++step) {
            Seconds(0.12);
            const engine::Vector2 at = text.GetTransform().Position().XY();
            const engine::Vector2 half = text.SizeOf(c.text) * 0.5f;
            EXPECT_TRUE(Within(view, engine::Rect::MinMax(at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y)))
                << c.where << " at step " << step;
        }
    }
}

TEST_F(BoardVisualsTest, AChainOfMergesLinesItsHitTextsUpInsteadOfPilingThemUp) {
    Play();
    TextShowupManager& showup = *TextShowupManager::Instance();
    for (int i = 0; i < 5; ++i) {
        showup.ShowHitText(std::to_string(16 << i), {1.0f, -1.5f});
        Seconds(0.1);
    }
    for (int check = 0; check < 3; ++check) {
        const std::vector<const TextIngame*> live = LiveHitTexts();
        ASSERT_EQ(live.size(), 5u);
        for (size_t a = 0; a < live.size(); ++a) {
            for (size_t b = a + 1; b < live.size(); ++b) {
                const engine::Vector2 pa = live[a]->GetTransform().Position().XY();
                const engine::Vector2 pb = live[b]->GetTransform().Position().XY();
                const engine::Vector2 size = live[a]->SizeOf(live[a]->txtContent->Text());
                const engine::Vector2 sizeB = live[b]->SizeOf(live[b]->txtContent->Text());
                const bool apart = std::abs(pa.x - pb.x) >= (size.x + sizeB.x) * 0.5f ||
                                   std::abs(pa.y - pb.y) >= (size.y + sizeB.y) * 0.5f;
                EXPECT_TRUE(apart) << "texts " << a << " and " << b << " cover each other at check " << check;
            }
        }
        Seconds(0.1);
    }
}

TEST_F(BoardVisualsTest, AHitTextPopsInRisesThenShrinksAndFadesAwayOnItsTimes) {
    Play();
    TextShowupManager::Instance()->ShowHitText("32", {0.0f, -1.0f});
    const TextIngame& text = *LiveHitTexts().front();
    const float startY = text.GetTransform().Position().y;
    const struct {
        double at;
        bool shown;
        float alphaLow, alphaHigh;
        float scaleLow, scaleHigh;
    } times[] = {
        {0.1, true, 1.0f, 1.0f, 0.4f, 1.15f},   // popping in
        {0.6, true, 1.0f, 1.0f, 0.99f, 1.01f},  // risen, at full size and colour
        {0.85, true, 0.1f, 0.4f, 0.05f, 0.95f},  // shrinking and fading together
        {0.95, false, 0.0f, 0.0f, 0.0f, 0.0f},  // back in the pool
    };
    double now = 0.0;
    for (const auto& t : times) {
        Seconds(t.at - now);
        now = t.at;
        ASSERT_EQ(text.Owner().ActiveInHierarchy(), t.shown) << "at " << t.at;
        if (!t.shown) continue;
        const float alpha = text.txtContent->GetColor().a;
        EXPECT_GE(alpha, t.alphaLow - 1e-3f) << "at " << t.at;
        EXPECT_LE(alpha, t.alphaHigh + 1e-3f) << "at " << t.at;
        const float scale = text.GetTransform().LocalScale().x;
        EXPECT_GE(scale, t.scaleLow) << "at " << t.at;
        EXPECT_LE(scale, t.scaleHigh) << "at " << t.at;
    }
    EXPECT_NEAR(text.GetTransform().Position().y, startY + TextIngame::kRise, 1e-3f);
}

TEST_F(BoardVisualsTest, EveryScreenFitsTheBoardByItsRatioWithTheFloorUnderBothWalls) {
    // Box walls at x ±4.5, a unit wide: S = h / w × (9 − 1) × 0.5 fills a phone's or a tablet's width with
    // the box (8 units); wider screens fit as the 9:16 phone and show more background at their sides.
    const float phone = 16.0f / 9.0f * 4.0f;
    const struct {
        const char* what;
        int width;
        int height;
        float fitSize;     // S the background, box and floor are fitted with
        float cameraSize;  // S once a wide screen enlarged it
        float cameraY;
        float floorWidth;  // never narrower than the box, outer face to outer face (10)
    } screens[] = {
        {"9:16 keeps the narrow fit", 1080, 1920, phone, phone, 0.0f, 1.5f * phone},
        {"a taller phone the same way", 1080, 2340, 2340.0f / 1080.0f * 4.0f, 2340.0f / 1080.0f * 4.0f, 0.0f,
         1.5f * 2340.0f / 1080.0f * 4.0f},
        {"3:4 enlarges the camera and raises it", 1536, 2048, 2048.0f / 1536.0f * 4.0f, 8.0f, 3.0f, 10.0f},
        {"4:5 the same, its floor under both walls", 1600, 2000, 5.0f, 7.5f, 3.0f, 10.0f},
        {"a landscape window as the phone", 1920, 1080, phone, phone, 0.0f, 1.5f * phone},
        {"a square window as the phone", 1000, 1000, phone, phone, 0.0f, 1.5f * phone},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        ReloadOn(s.width, s.height);
        const BackgroundManager& fit = BackgroundOf();
        const engine::Camera& camera = *engine::Camera::Main();
        EXPECT_NEAR(camera.OrthographicSize(), s.cameraSize, 1e-4f);
        EXPECT_NEAR(camera.GetTransform().Position().y, s.cameraY, 1e-5f);

        const float visible = 2.0f * s.fitSize * static_cast<float>(s.width) / static_cast<float>(s.height);
        const float fitted = 2.0f * s.fitSize * BackgroundManager::FitRatio();
        EXPECT_NEAR(fitted, 8.0f, 1e-4f) << "the box fills the width of the shape it is fitted for";
        const engine::Vector3 back = fit.background->GetTransform().LocalScale();
        EXPECT_NEAR(back.x, 2.0f * visible, 1e-3f) << "the background covers the whole screen";
        EXPECT_NEAR(back.y, 4.0f * s.fitSize, 1e-4f);
        const engine::Vector3 box = fit.box->GetTransform().LocalScale();
        EXPECT_NEAR(box.x, fitted * 1.15f / 10.0f, 1e-5f);
        EXPECT_NEAR(box.y, fitted * 1.15f / 10.0f, 1e-5f);
        EXPECT_NEAR(fit.box->GetTransform().Position().y, 3.0f - s.fitSize, 1e-4f);
        EXPECT_NEAR(fit.bottom->GetTransform().LocalScale().x, s.floorWidth, 1e-4f);
        const engine::Vector3 floor = fit.bottom->GetTransform().Position();
        EXPECT_NEAR(floor.x, 0.0f, 1e-6f);
        EXPECT_NEAR(floor.y, 2.7f - s.fitSize, 1e-4f);
        // The floor in view, its top over the booster bar (the bottom eighth of the screen), and the drop
        // height too.
        const float viewBottom = camera.GetTransform().Position().y - camera.OrthographicSize();
        EXPECT_LE(viewBottom, floor.y - 0.5f);
        EXPECT_GE(floor.y + 0.5f, viewBottom + camera.OrthographicSize() * 2.0f / 8.0f);
        EXPECT_GE(camera.GetTransform().Position().y + camera.OrthographicSize(), fit.viewTop);
    }
    // The phone's floor is where the board's data puts it.
    ReloadOn(1080, 1920);
    EXPECT_NEAR(BackgroundOf().bottom->GetTransform().Position().y, -4.41f, 0.005f);
}

TEST_F(BoardVisualsTest, BallsDroppedAgainstTheWallsStayInTheBoxOnEveryScreen) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1600, 2000}, std::pair{1536, 2048}, std::pair{1000, 1000}}) {
        const std::string screen = std::to_string(w) + "x" + std::to_string(h);
        ReloadOn(w, h);
        Play();
        for (int i = 0; i < 10; ++i) {
            DropAt(i % 2 == 0 ? -9.0f : 9.0f);  // held at the wall, as far as the finger can take it
            Seconds(0.6);
        }
        Seconds(3.0);
        const float floorTop = FloorTop();
        const float inner = BackgroundOf().right->GetTransform().Position().x - 0.5f;
        ASSERT_FALSE(Dropped().empty()) << screen;
        for (const BallItem* ball : Dropped()) {
            const engine::Vector2 at = ball->WorldPosition();
            EXPECT_GT(at.y - ball->Radius(), floorTop - 0.05f) << screen << ": a level " << ball->Level << " fell past the floor";
            EXPECT_LT(std::abs(at.x) + ball->Radius(), inner + 0.05f) << screen << ": a level " << ball->Level << " left the box";
        }
        Spawner().DespawnAllBall();  // the next screen starts from an empty board
    }
}

TEST_F(BoardVisualsTest, TheSeasonalBackgroundReplacesTheSkinImageOnlyForBackgroundFive) {
    BackgroundManager& manager = BackgroundOf();
    ASSERT_NE(manager.xmasBackground, nullptr);
    ASSERT_GE(manager.skins.size(), 3u);
    PrefData::SetCurrentBackground(BackgroundManager::kSeasonalBackground);
    manager.ChangeBackground();
    EXPECT_TRUE(manager.xmasBackground->ActiveSelf());
    EXPECT_FALSE(manager.scrollImage->Owner().ActiveSelf());

    // A background shows its art, untinted.
    PrefData::SetCurrentBackground(2);
    manager.ChangeBackground();
    EXPECT_FALSE(manager.xmasBackground->ActiveSelf());
    EXPECT_TRUE(manager.scrollImage->Owner().ActiveSelf());
    EXPECT_EQ(manager.scrollImage->GetSprite()->texture, "Art/Game/Background/2.svg");
    EXPECT_EQ(manager.scrollImage->GetColor(), engine::Color::White());

    // A stored background the skins do not have shows the first, with a warning.
    PrefData::SetCurrentBackground(99);
    manager.ChangeBackground();
    EXPECT_TRUE(manager.scrollImage->Owner().ActiveSelf());
    EXPECT_EQ(manager.scrollImage->GetSprite()->texture, "Art/Game/Background/0.svg");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "BackgroundManager: no background 99"));

    // A background without art shows its colour.
    manager.skins.push_back(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    PrefData::SetCurrentBackground(static_cast<int>(manager.skins.size()) - 1);
    manager.ChangeBackground();
    EXPECT_EQ(manager.scrollImage->GetColor(), manager.skins.back());
}

TEST_F(BoardVisualsTest, QuickCombosStackTheirBadgesAHundredApartAndGoneBadgesNoLongerCount) {
    TextShowupManager& showup = *TextShowupManager::Instance();
    const float anchor = AnchorY();
    engine::Time::SetScale(0.0f);  // the badges play on their own clock
    showup.ShowComboImage(1);
    showup.ShowComboImage(2);
    showup.ShowComboImage(3);
    EXPECT_EQ(BoardWatch::Badges(), (std::vector<std::string>{"COMBO x1", "COMBO x2", "COMBO x3"}));
    EXPECT_EQ(BadgeYs(), (std::vector<float>{anchor - 400.0f, anchor - 300.0f, anchor - 200.0f}));
    Seconds(1.02);
    const std::vector<float> risen = BadgeYs();
    ASSERT_EQ(risen.size(), 3u);
    EXPECT_NEAR(risen[0], anchor + 300.0f, 0.5f);
    EXPECT_NEAR(risen[1], anchor + 200.0f, 0.5f);
    EXPECT_NEAR(risen[2], anchor + 100.0f, 0.5f);
    EXPECT_TRUE(showup.HasComboUI()) << "shrinking badges are still on screen";

    // One still shrinking counts for the next badge.
    Seconds(0.3);
    showup.ShowComboImage(4);
    EXPECT_NEAR(BadgeYs().back(), anchor - 400.0f + 3 * 100.0f, 1e-3f);
    Seconds(0.3);
    EXPECT_EQ(BoardWatch::Badges(), std::vector<std::string>{"COMBO x4"}) << "the first three went back to the pool";

    Seconds(1.6);
    EXPECT_FALSE(showup.HasComboUI());
    showup.ShowComboImage(5);
    EXPECT_EQ(BadgeYs(), std::vector<float>{anchor - 400.0f});
    engine::Time::SetScale(1.0f);
}

}  // namespace
}  // namespace merge::test
