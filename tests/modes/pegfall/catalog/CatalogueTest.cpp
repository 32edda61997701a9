// The catalogues and the designer data behind them: everything shipped under resources/Pegfall loads and
// builds without a logged error, every shipped level plays on it, lookups that miss are logged by their
// tables, and the ball skin follows the merge game's ball style.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/pieces/BallEaterPiece.h"
#include "modes/pegfall/pieces/ChainPiece.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/RockPiece.h"
#include "modes/pegfall/pieces/ShatterBreak2DVFX.h"
#include "modes/pegfall/firework/Firework.h"
#include "modes/pegfall/rope/Rope2D.h"
#include "services/audio/AudioAsset.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::LogKind;

class CatalogueTest : public PegfallTest {};

// A cast of a null piece gives null, so a missing template counts as the wrong kind and does not
// crash. A class derived from T also passes.
template <class T>
bool Is(const engine::Ref<Piece>& piece) {
    return dynamic_cast<const T*>(piece.Get()) != nullptr;
}

TEST_F(CatalogueTest, EverythingShippedLoadsAndBuilds) {
    PlayEmpty();
    const PegfallLook& look = PegfallLook::Current();
    // Guards the loop over look.pieces further down, which would pass without checking anything if
    // the list were empty; the ASSERT on the board rows does the same for the loop after it.
    EXPECT_FALSE(look.pieces.empty());

    ASSERT_FALSE(BoardTable::Rows().empty());
    for (const BoardTable::RowRef& row : BoardTable::Rows()) EXPECT_NE(BoardTable::GetTemplate(row->id), nullptr) << row->id;
    EXPECT_NE(BoardTable::GetTemplate(std::string(BoardTable::kFallbackBoardId)), nullptr);

    // Pairs each kind with a function pointer to the matching Is<T>, since a type itself cannot be
    // stored in a row. A new kind that levels can place needs a row here and an entry in the list
    // of the next test.
    const std::vector<std::pair<PieceId, bool (*)(const engine::Ref<Piece>&)>> kinds = {
        {PieceId::box, &Is<BoxPiece>},         {PieceId::ball, &Is<BallPiece>},
        {PieceId::barrel, &Is<BarrelPiece>},   {PieceId::wall, &Is<WallPiece>},
        {PieceId::ball_eater, &Is<BallEaterPiece>}, {PieceId::goal, &Is<GoalPiece>},
        {PieceId::rock, &Is<RockPiece>},       {PieceId::firework, &Is<FireworkPiece>},
        {PieceId::dynamite, &Is<DynamitePiece>}, {PieceId::chain, &Is<ChainPiece>},
    };
    for (const auto& [kind, isKind] : kinds) {
        const engine::Ref<Piece> model = PieceTable::GetTemplate(kind);
        // An ASSERT, because the model is dereferenced two lines further on.
        ASSERT_NE(model, nullptr) << Nimbo::DataTableSystem::EnumName(kind);
        EXPECT_TRUE(isKind(model)) << Nimbo::DataTableSystem::EnumName(kind);
        EXPECT_NE(model->Rigidbody, nullptr) << "every piece has a body";
        EXPECT_NE(PieceTable::GetIcon(kind), nullptr) << Nimbo::DataTableSystem::EnumName(kind);
    }
    EXPECT_NE(PieceOverlayTable::GetTemplate(PieceOverlayId::ice), nullptr);
    // Seven skins with eleven levels each make 77 models. A ball shows two to the power of its
    // level, so level 1 reads "2" and level 11 reads "2048".
    for (int skin = 1; skin <= 7; ++skin) {
        for (int ballLevel = 1; ballLevel <= 11; ++ballLevel) {
            const std::string id = "ball_model_" + std::to_string(skin);
            const engine::Ref<BallPieceModel> model = BallPieceModelTable::Spawn(id, ballLevel);
            ASSERT_NE(model, nullptr) << id << " " << ballLevel;
            EXPECT_EQ(model->textNumber->Text(), std::to_string(1 << ballLevel));
            // Each model is removed before the next is made, so that 77 of them do not pile up in
            // the scene.
            model->DestroySelf();
        }
    }
    for (const EffectLook& effect : look.effects) {
        // The flag decides which lookup knows the effect; asking the other one would report a miss
        // for an effect that is there.
        if (effect.shatter) {
            EXPECT_NE(PegfallTemplates::Shatter(effect.id), nullptr) << effect.id;
        } else {
            EXPECT_NE(PegfallTemplates::Particles(effect.id), nullptr) << effect.id;
        }
    }
    for (const PieceLook& piece : look.pieces) {
        for (const std::string& sound : {piece.hitSound, piece.deathSound}) {
            // An empty name means the piece has no such sound, which is allowed. A name that is
            // given must load.
            if (!sound.empty()) {
                EXPECT_NE(PegfallTemplates::Sound(sound), nullptr) << sound;
            }
        }
    }
    EXPECT_NE(PegfallTemplates::Projectile(), nullptr);
    EXPECT_NE(PegfallTemplates::RopeLink(), nullptr);
    // Comes last so that it covers all the lookups above, including one that returned something
    // usable but logged an error on the way.
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

// Collects the level texts first and then plays them one after another in the same fixture, so the
// log checked at the end covers all of them.
TEST_F(CatalogueTest, EveryShippedLevelPlays) {
    std::vector<std::string> texts;
    for (int campaign = 1; campaign <= CampaignModeSystem::CampaignLevelTable::MaxLevel(); ++campaign) {
        const CampaignModeSystem::CampaignLevelTable::RowRef row = CampaignModeSystem::CampaignLevelTable::GetRowById(campaign);
        ASSERT_NE(row, nullptr);
        const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(
            std::string(CampaignModeSystem::CampaignLevelRow::kLevelDataFolder) + row->linkData);
        ASSERT_NE(text, nullptr) << row->linkData;
        texts.push_back(text->Text());
    }
    // Added last on purpose: after the loop, played still holds this level, and the checks for
    // kinds and ice at the end read it from there.
    const engine::Ref<engine::TextAsset> sample = engine::Resources::LoadText("Pegfall/Levels/Every Kind");
    ASSERT_NE(sample, nullptr);
    texts.push_back(sample->Text());
    for (const std::string& text : texts) {
        Play(text);
        Seconds(1.0);
        size_t placed = 0;
        // Adds 1 for each listed piece that carries a number and 0 for the others, so pieces
        // without one do not disturb the comparison. After a second of play the count must still
        // match the level's data.
        for (const engine::Ref<Piece>& piece : Manager().ListPiece()) placed += piece->NftId != kNoNftId;
        EXPECT_EQ(placed, played->ListPieceData.size());
    }
    // The campaign's levels are played for well over the game config's bounded wait on a remote fetch
    // this fixture never starts; that wait's timeout is no level's error.
    size_t errors = 0;
    for (const std::string& line : log.Texts(LogKind::Error))
        errors += line.find("Wait RemoteConfigManager start fetch -> timeout") == std::string::npos;
    EXPECT_EQ(errors, 0u) << log.Dump();
    // The sample holds every kind a level can place.
    std::vector<PieceId> kinds;
    for (const auto& piece : played->ListPieceData) kinds.push_back(piece->Id);
    for (const PieceId kind : {PieceId::box, PieceId::ball, PieceId::barrel, PieceId::wall, PieceId::ball_eater,
                               PieceId::goal, PieceId::rock, PieceId::firework, PieceId::dynamite, PieceId::chain})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << Nimbo::DataTableSystem::EnumName(kind);
    // Ice is an overlay on another piece and not a kind of its own, so the list of kinds above
    // cannot show it.
    bool iced = false;
    for (const auto& piece : played->ListPieceData) iced = iced || piece->OverlayData != nullptr;
    EXPECT_TRUE(iced);
}

TEST_F(CatalogueTest, MissesAreLoggedByTheirTables) {
    PlayEmpty();
    // Drops whatever starting the scene logged, because the whole list of errors is compared
    // below.
    log.Clear();
    EXPECT_EQ(BoardTable::GetTemplate("LevelBoard_404"), nullptr);
    EXPECT_EQ(PieceTable::GetTemplate(PieceId::super_star), nullptr);
    EXPECT_EQ(PieceTable::GetIcon(PieceId::cannon), nullptr);
    EXPECT_EQ(PieceOverlayTable::GetTemplate(PieceOverlayId::flower), nullptr);
    // This table has two keys. An unknown skin fails at the first and is reported as Id1; a known
    // skin with level 12, one past the last, fails at the second and is reported as Id2.
    EXPECT_EQ(BallPieceModelTable::GetTemplate("ball_model_9", 1), nullptr);
    EXPECT_EQ(BallPieceModelTable::GetTemplate("ball_model_1", 12), nullptr);
    // Compares the full list in call order, so a lookup that logs twice, stays silent or leaves
    // the wording to another table fails. A lookup added above needs its line here.
    EXPECT_EQ(log.Texts(LogKind::Error),
              (std::vector<std::string>{"Cannot find row with id: LevelBoard_404", "Cannot find row with id: super_star",
                                        "Cannot find row with id: cannon", "Cannot find row with id: flower",
                                        "Id1 not exist: ball_model_9", "Id2 not exist: 12"}));

    // Rows whose templates are missing name the path they looked at.
    log.Clear();
    // Works on a copy of the rows, which is then set as a whole. The update call has to follow
    // SetListRow so that lookups by id take in the added row.
    BoardTable::RowList boards = BoardTable::Rows();
    boards.push_back(std::make_shared<BoardRow>(BoardRow{"Nowhere", "Nowhere", {}}));
    BoardTable::SetListRow(boards);
    BoardTable::UpdateAfterListRowChange();
    BallPieceModelTable::RowList models = BallPieceModelTable::Rows();
    // Level 12 of ball_model_1 now has a row, so the lookup that failed on its key above gets as
    // far as loading the template and fails there, with a different message.
    models.push_back(std::make_shared<BallPieceModelRow>(BallPieceModelRow{"ball_model_1", 12, "Ball 12", {}}));
    BallPieceModelTable::SetListRow(models);
    BallPieceModelTable::UpdateAfterListRowChange();
    EXPECT_EQ(BoardTable::GetTemplate("Nowhere"), nullptr);
    EXPECT_EQ(BallPieceModelTable::GetTemplate("ball_model_1", 12), nullptr);
    EXPECT_EQ(log.Texts(LogKind::Error),
              (std::vector<std::string>{"BoardTable: no board template at Pegfall/Database/Board/Nowhere",
                                        "Ball piece model not exist at: Pegfall/Database/Ball Piece Model/ball_model_1/Ball 12"}));
}

TEST_F(CatalogueTest, TheBallSkinFollowsTheBallStyle) {
    PlayEmpty();
    EXPECT_EQ(BallPieceDI::ModelIdSelected(), "ball_model_1") << "Fruit, the default";
    // Starts with a style other than the default and ends with Fruit, so every step changes the id
    // and the way back to the default is tested too.
    const std::vector<std::pair<BallStyle, std::string>> styles = {
        {BallStyle::Ball, "ball_model_2"},  {BallStyle::Planet, "ball_model_3"}, {BallStyle::Candy, "ball_model_4"},
        {BallStyle::Animal, "ball_model_5"}, {BallStyle::Xmas, "ball_model_6"},  {BallStyle::Vorla, "ball_model_7"},
        {BallStyle::Fruit, "ball_model_1"}};
    for (const auto& [style, id] : styles) {
        // Nothing is reloaded between setting the style and reading the id, so the id must be
        // worked out from the stored style on each call.
        PrefData::SetBallStyle(style);
        EXPECT_EQ(BallPieceDI::ModelIdSelected(), id);
    }
    // A ball of a level the table lacks still shows a picture, with its own number.
    PrefData::SetBallStyle(BallStyle::Candy);
    // Level 0 lies below the table's first level, yet a picture must come back. Its number follows
    // the same rule as the others: two to the power of 0 is 1.
    const engine::Ref<BallPieceModel> zero = SpawnBallPicture(BallPieceDI::ModelIdSelected(), 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->textNumber->Text(), "1");
    EXPECT_TRUE(log.Contains(LogKind::Error, "Id2 not exist: 0"));
}

}  // namespace
}  // namespace Pegfall::test
